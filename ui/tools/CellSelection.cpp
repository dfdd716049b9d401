/*
 * Keeps the selected rectangle and, while something is being moved or was pasted, a floating piece
 * with the rectangle it was lifted from. Lift copies the area's cells into piece_ without touching
 * the picture, and MoveBy then only shifts area_. The picture is written only through
 * document_.SetCells, in Place, ClearCells and Flip. Select and Float put a floating piece down
 * first, so one piece floats at most.
 */
#include "tools/CellSelection.h"

#include "document/PictureDocument.h"

#include <algorithm>

namespace {

// QRect's right() and bottom() are the last cells, so the loops include them; a default rect has
// right() below left() and adds nothing.
void AddArea(CellValues &cells, const QRect &area, std::uint8_t value)
{
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            cells.push_back({x, y, value});
}

void AddPiece(CellValues &cells, const CellPiece &piece, QPoint at)
{
    for (int x = 0; x < piece.Width(); ++x)
        for (int y = 0; y < piece.Height(); ++y)
            cells.push_back({at.x() + x, at.y() + y, piece.Get(x, y)});
}

} // namespace

CellSelection::CellSelection(PictureDocument &document) : document_(document) {}

QRect CellSelection::PictureArea() const
{
    return QRect(0, 0, document_.Picture().Width(), document_.Height());
}

void CellSelection::Select(const QRect &area)
{
    if (floating_)
        Place();
    // A span reaching beyond the picture keeps only its inside cells; one wholly outside leaves no
    // selection.
    area_ = area.intersected(PictureArea());
    emit Changed();
}

void CellSelection::SelectAll() { Select(PictureArea()); }

void CellSelection::Drop()
{
    // With nothing to drop, Changed is not emitted.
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
    // Read before floating_ is set, since Cells would otherwise return the still empty piece_.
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
    // An empty piece does not float.
    floating_ = !piece.IsEmpty();
    emit Changed();
}

void CellSelection::MoveBy(QPoint offset)
{
    if (area_.isEmpty() || offset.isNull())
        return;
    // Only the first move lifts; later ones shift area_ alone. Example: area at (2,3), 4×2, moved
    // by (1,0), lies at (3,3) while liftedFrom_ stays at (2,3).
    Lift();
    area_.translate(offset);
    emit Changed();
}

QString CellSelection::PendingStep() const
{
    if (!floating_)
        return {};
    return liftedFrom_.isEmpty() ? QStringLiteral("Einfügen") : QStringLiteral("Verschieben");
}

CellValues CellSelection::PieceCells() const
{
    CellValues cells;
    // The cleared cells are listed first and the piece's after them, so where the piece lies over
    // its old place its values come last.
    AddArea(cells, liftedFrom_, 0);
    AddPiece(cells, piece_, area_.topLeft());
    return cells;
}

namespace {

// How many of the cells first..first + count - 1 lie outside 0..size - 1.
int CountOutside(int first, int count, int size)
{
    // Example: first −2, count 5, size 10 gives inside min(3,10) − 0 = 3 and 2 outside; first 8
    // gives 10 − 8 = 2 inside and 3 outside.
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
    const int rowsOut = CountOutside(area_.top(), area_.height(), document_.Height());
    // PendingStep and PieceCells read the floating state, so they are taken before it is reset
    // below.
    const QString name = PendingStep();
    const CellValues cells = PieceCells();
    // The piece stops floating before SetCells, so anything asking IsFloating during the change
    // sees none.
    floating_ = false;
    piece_ = {};
    liftedFrom_ = {};
    // The selection stays on the part of the piece inside the picture.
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
        // For a pasted piece liftedFrom_ is empty, so no cells are cleared.
        area_ = lifted;
    }
    CellValues cells;
    AddArea(cells, area_, 0);
    document_.SetCells(cells, name);
    emit Changed();
}

void CellSelection::FlipLeftRight() { Flip(true); }

void CellSelection::FlipTopBottom() { Flip(false); }

void CellSelection::Flip(bool leftRight)
{
    // A floating piece goes down first: the turn is a step of its own.
    Place();
    // Without a selection the whole frame is flipped.
    const QRect area = area_.isEmpty() ? PictureArea() : area_;
    const CellPiece before =
        CellPiece::Of(document_.Picture(), area.left(), area.top(), area.width(), area.height());
    const CellPiece after = leftRight ? before.FlippedLeftRight() : before.FlippedTopBottom();
    CellValues cells;
    AddPiece(cells, after, area.topLeft());
    document_.SetCells(cells, leftRight ? QStringLiteral("Links/rechts umklappen")
                                        : QStringLiteral("Oben/unten umklappen"));
}

void CellSelection::AddPreview(ToolPreview &preview) const
{
    if (floating_) {
        const CellValues cells = PieceCells();
        preview.cells.insert(preview.cells.end(), cells.begin(), cells.end());
    }
    // The dashed frame follows area_ whether or not a piece floats.
    preview.frame = area_;
}
