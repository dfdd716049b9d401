// The cell's place in the text and the line's column on the grid.
#include "widgets/CellPlaceGuide.h"

#include "widgets/GridGeometry.h"

bool CellPlaceGuide::Enter(QPoint cell)
{
    // A move within one cell changes nothing: every move would otherwise work the place out anew.
    if (cell == hoveredCell_)
        return false;
    hoveredCell_ = cell;
    return true;
}

void CellPlaceGuide::Refresh(ColumnRange range, int firstLine, const DataOptions &options, int height)
{
    if (hoveredCell_.x() < 0)
        return;
    const CellPlace place =
        PlaceOfCell(range, firstLine, hoveredCell_.x(), hoveredCell_.y(), options, height);
    emit PlaceChanged(place.trimmed ? QStringLiteral("weggekürzt")
                                    : QStringLiteral("Zeile %1, Byte %2, Stelle %3")
                                          .arg(place.line)
                                          .arg(place.byte)
                                          .arg(place.digit));
    emit LineChanged(place.trimmed ? -1 : place.line - 1);
}

void CellPlaceGuide::ForgetHover()
{
    if (hoveredCell_.x() < 0)
        return;
    hoveredCell_ = QPoint(-1, -1);
    emit PlaceChanged(QString());
    emit LineChanged(-1);
}

QRect CellPlaceGuide::ColumnMarkArea(int firstVisible, int height) const
{
    if (markedColumn_ < 0)
        return {};
    return GridGeometry::ColumnFrame(markedColumn_, firstVisible, height);
}
