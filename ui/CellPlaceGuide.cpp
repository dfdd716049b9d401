// The cell's place in the text and the line's column on the grid.
#include "CellPlaceGuide.h"

#include "GridPainter.h"
#include "TBitImage.h"
#include "Tovrik_dataForm.h"

#include <QLabel>

bool CellPlaceGuide::Enter(QPoint cell)
{
    // A move within one cell changes nothing: every move would otherwise work the place out anew.
    if (cell == hoveredCell_)
        return false;
    hoveredCell_ = cell;
    return true;
}

void CellPlaceGuide::Refresh(const TBitImage &picture, const DataOptions &options)
{
    if (hoveredCell_.x() < 0)
        return;
    const CellPlace place = PlaceOfCell(picture, hoveredCell_.x(), hoveredCell_.y(), options);
    placePanel_->setText(place.trimmed ? QStringLiteral("weggekürzt")
                                       : QStringLiteral("Zeile %1, Byte %2, Stelle %3")
                                             .arg(place.line)
                                             .arg(place.byte)
                                             .arg(place.digit));
    output_->MarkLine(place.trimmed ? -1 : place.line - 1);
}

void CellPlaceGuide::ForgetHover()
{
    if (hoveredCell_.x() < 0)
        return;
    hoveredCell_ = QPoint(-1, -1);
    placePanel_->clear();
    output_->MarkLine(-1);
}

int CellPlaceGuide::MarkColumnOfLine(const TBitImage &picture, int line, const DataOptions &options)
{
    const ColumnRange range = OutputColumns(picture, options.trim);
    if (line < 0 || line > range.last - range.first)
        return -1;
    markedColumn_ = ColumnOfLine(line, range, options.columnOrder);
    return markedColumn_;
}

QRect CellPlaceGuide::ColumnMarkArea(int firstVisible) const
{
    if (markedColumn_ < 0)
        return {};
    // Around the column's cells and the lines beside them.
    return QRect(GridPainter::Pitch * (markedColumn_ - firstVisible) + GridPainter::Origin - 1,
                 GridPainter::Origin - 1, GridPainter::Pitch + 3, GridPainter::Pitch * TBitImage::Height + 3);
}
