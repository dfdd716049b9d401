#include "tools/CellSelection.h"

#include "document/PictureDocument.h"

#include <algorithm>

CellSelection::CellSelection(PictureDocument &document) : document_(document) {}

QRect CellSelection::PictureArea() const
{
    return QRect(0, 0, document_.Picture().Width(), TBitImage::Height);
}

void CellSelection::Select(const QRect &area)
{
    if (floating_)
        Place();
    area_ = area.normalized().intersected(PictureArea());
    emit Changed();
}

void CellSelection::SelectAll() { Select(PictureArea()); }

void CellSelection::Drop()
{
    if (area_.isEmpty() && !floating_)
        return;
    area_ = {};
    floating_ = false;
    piece_ = {};
    liftedFrom_ = {};
    emit Changed();
}

CellPiece CellSelection::Cells() const
{
    if (floating_)
        return piece_;
    return CellPiece::Of(document_.Picture(), area_.left(), area_.top(), area_.width(), area_.height());
}

void CellSelection::Lift()
{
    if (floating_ || area_.isEmpty())
        return;
    piece_ = Cells();
    liftedFrom_ = area_;
    floating_ = true;
    emit Changed();
}

void CellSelection::Float(const CellPiece &piece, QPoint at)
{
    if (floating_)
        Place();
    piece_ = piece;
    area_ = QRect(at, QSize(piece.Width(), piece.Height()));
    liftedFrom_ = {};
    floating_ = !piece.IsEmpty();
    emit Changed();
}

void CellSelection::MoveBy(QPoint offset)
{
    if (area_.isEmpty() || offset.isNull())
        return;
    Lift();
    area_.translate(offset);
    emit Changed();
}

CellValues CellSelection::PieceCells() const
{
    CellValues cells;
    for (int x = liftedFrom_.left(); x <= liftedFrom_.right(); ++x)
        for (int y = liftedFrom_.top(); y <= liftedFrom_.bottom(); ++y)
            cells.push_back({x, y, 0});
    for (int x = 0; x < piece_.Width(); ++x)
        for (int y = 0; y < piece_.Height(); ++y)
            cells.push_back({area_.left() + x, area_.top() + y, piece_.Get(x, y)});
    return cells;
}

namespace {

// How many of the cells first..first + count - 1 lie outside 0..size - 1.
int CountOutside(int first, int count, int size)
{
    const int inside = std::max(0, std::min(first + count, size) - std::max(first, 0));
    return count - inside;
}

QString LeftOut(int columns, int rows)
{
    const QString columnWords =
        columns == 1 ? QStringLiteral("1 Spalte") : QStringLiteral("%1 Spalten").arg(columns);
    const QString rowWords = rows == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(rows);
    const QString parts = columns > 0 && rows > 0 ? columnWords + QStringLiteral(" und ") + rowWords
                          : columns > 0           ? columnWords
                                                  : rowWords;
    return QStringLiteral("%1 des Stücks außerhalb des Bildes weggelassen.").arg(parts);
}

} // namespace

void CellSelection::Place()
{
    if (!floating_)
        return;
    const QRect kept = area_.intersected(PictureArea());
    const int columnsOut = CountOutside(area_.left(), area_.width(), document_.Picture().Width());
    const int rowsOut = CountOutside(area_.top(), area_.height(), TBitImage::Height);
    const QString name = liftedFrom_.isEmpty() ? QStringLiteral("Einfügen") : QStringLiteral("Verschieben");
    const CellValues cells = PieceCells();
    floating_ = false;
    piece_ = {};
    liftedFrom_ = {};
    area_ = kept;
    document_.SetCells(cells, name);
    if (columnsOut > 0 || rowsOut > 0)
        emit Notice(LeftOut(columnsOut, rowsOut));
    emit Changed();
}

void CellSelection::ClearCells(const QString &name)
{
    if (area_.isEmpty())
        return;
    if (floating_) {
        // A floating piece goes without a trace; cells it was lifted from are cleared.
        const QRect lifted = liftedFrom_;
        Drop();
        area_ = lifted;
    }
    CellValues cells;
    for (int x = area_.left(); x <= area_.right(); ++x)
        for (int y = area_.top(); y <= area_.bottom(); ++y)
            cells.push_back({x, y, 0});
    document_.SetCells(cells, name);
    emit Changed();
}

void CellSelection::FlipLeftRight() { Flip(true); }

void CellSelection::FlipTopBottom() { Flip(false); }

void CellSelection::Flip(bool leftRight)
{
    if (floating_) {
        piece_ = leftRight ? piece_.FlippedLeftRight() : piece_.FlippedTopBottom();
        emit Changed();
        return;
    }
    const QRect area = area_.isEmpty() ? PictureArea() : area_;
    const CellPiece before =
        CellPiece::Of(document_.Picture(), area.left(), area.top(), area.width(), area.height());
    const CellPiece after = leftRight ? before.FlippedLeftRight() : before.FlippedTopBottom();
    CellValues cells;
    for (int x = 0; x < after.Width(); ++x)
        for (int y = 0; y < after.Height(); ++y)
            cells.push_back({area.left() + x, area.top() + y, after.Get(x, y)});
    document_.SetCells(cells, leftRight ? QStringLiteral("Links/rechts umklappen")
                                        : QStringLiteral("Oben/unten umklappen"));
}

void CellSelection::AddPreview(ToolPreview &preview) const
{
    if (floating_) {
        const CellValues cells = PieceCells();
        preview.cells.insert(preview.cells.end(), cells.begin(), cells.end());
    }
    preview.frame = area_;
}
