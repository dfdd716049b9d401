/*
 * Spans a shape between the cell pressed and the cell the pointer reaches. Press fixes the button
 * and start cell; Move and Release update the end through Follow, Shift constraining it; a Release
 * of the same button ends the drag and writes the shape as one step named after the tool.
 * Subclasses supply only Shape.
 */
#include "tools/ShapeTool.h"

#include "document/PictureDocument.h"

namespace {

CellPoint CellOf(QPoint cell) { return {cell.x(), cell.y()}; }

} // namespace

void ShapeTool::Press(const GridPointer &pointer)
{
    // A second button pressed during a drag is ignored.
    if (dragging_ || !pointer.onGrid ||
        (pointer.button != Qt::LeftButton && pointer.button != Qt::RightButton))
        return;
    dragging_ = true;
    button_ = pointer.button;
    start_ = CellOf(pointer.cell);
    end_ = start_;
}

void ShapeTool::Follow(const GridPointer &pointer)
{
    end_ = CellOf(pointer.cell);
    // Only the end is constrained; the start stays where the press was.
    if (pointer.modifiers.testFlag(Qt::ShiftModifier))
        end_ = ConstrainedEnd(start_, end_, constraint_);
}

void ShapeTool::Move(const GridPointer &pointer)
{
    if (dragging_)
        Follow(pointer);
}

void ShapeTool::Release(const GridPointer &pointer)
{
    // Releasing another button keeps the drag going.
    if (!dragging_ || pointer.button != button_)
        return;
    Follow(pointer);
    // The drag is over before the step is written, so IsDragging is false during the change.
    dragging_ = false;
    document_.SetCells(Cells(), name_);
}

CellValues ShapeTool::Cells() const
{
    // The left button sets cells to 1, the right one to 0.
    return WithValue(Shape(start_, end_), button_ == Qt::LeftButton ? 1 : 0);
}

void ShapeTool::AddPreview(ToolPreview &preview) const
{
    if (!dragging_)
        return;
    const CellValues cells = Cells();
    preview.cells.insert(preview.cells.end(), cells.begin(), cells.end());
}

LineTool::LineTool(PictureDocument &document)
    : ShapeTool(document, QStringLiteral("Linie"), ShapeConstraint::Line)
{
}

// Both rectangle kinds keep to a square with Shift.
RectangleTool::RectangleTool(PictureDocument &document, bool filled)
    : ShapeTool(document, filled ? QStringLiteral("Gefülltes Rechteck") : QStringLiteral("Rechteck"),
                ShapeConstraint::Square),
      filled_(filled)
{
}

CellPoints RectangleTool::Shape(CellPoint start, CellPoint end) const
{
    return RectangleCells(start, end, filled_);
}

EllipseTool::EllipseTool(PictureDocument &document, bool filled)
    : ShapeTool(document, filled ? QStringLiteral("Gefüllte Ellipse") : QStringLiteral("Ellipse"),
                ShapeConstraint::Square),
      filled_(filled)
{
}

CellPoints EllipseTool::Shape(CellPoint start, CellPoint end) const
{
    return EllipseCells(start, end, filled_);
}
