#include "tools/SelectionTool.h"

#include "tools/CellSelection.h"

#include <algorithm>

void SelectionTool::Press(const GridPointer &pointer)
{
    if (drag_ != Drag::None || !pointer.onGrid || pointer.button != Qt::LeftButton)
        return;
    anchor_ = last_ = pointer.cell;
    if (selection_.Area().contains(pointer.cell)) {
        drag_ = Drag::Moving;
        return;
    }
    // A floating piece goes down where it lies before a new area is spanned.
    selection_.Place();
    drag_ = Drag::Spanning;
}

void SelectionTool::Move(const GridPointer &pointer)
{
    if (drag_ == Drag::Moving)
        selection_.MoveBy(pointer.cell - last_);
    else if (drag_ == Drag::Spanning)
        selection_.Select(
            QRect(QPoint(std::min(anchor_.x(), pointer.cell.x()), std::min(anchor_.y(), pointer.cell.y())),
                  QPoint(std::max(anchor_.x(), pointer.cell.x()), std::max(anchor_.y(), pointer.cell.y()))));
    last_ = pointer.cell;
}

void SelectionTool::Release(const GridPointer &pointer)
{
    if (drag_ == Drag::None || pointer.button != Qt::LeftButton)
        return;
    Move(pointer);
    // A click that spans nothing drops the selection.
    if (drag_ == Drag::Spanning && pointer.cell == anchor_)
        selection_.Drop();
    drag_ = Drag::None;
}

void SelectionTool::Cancel()
{
    // A moved piece goes back to where the drag took it; a spanned area goes.
    if (drag_ == Drag::Moving)
        selection_.MoveBy(anchor_ - last_);
    else if (drag_ == Drag::Spanning)
        selection_.Drop();
    drag_ = Drag::None;
}
