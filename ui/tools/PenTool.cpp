#include "tools/PenTool.h"

#include "document/PictureDocument.h"

void PenTool::Draw(const GridPointer &pointer, bool set, bool clear)
{
    // A changed cell has the grid, the text and its place refreshed by the document's announcement.
    if (pointer.onGrid && set != clear)
        document_.DrawCell(pointer.cell.x(), pointer.cell.y(), set ? 1 : 0);
}

void PenTool::Cancel() { document_.FinishStroke(); }

void PenTool::Move(const GridPointer &pointer)
{
    Draw(pointer, pointer.buttons.testFlag(Qt::LeftButton), pointer.buttons.testFlag(Qt::RightButton));
}

void PenTool::Release(const GridPointer &pointer)
{
    Draw(pointer, pointer.button == Qt::LeftButton, pointer.button == Qt::RightButton);
    // The stroke's one step began with its first cell; the release closes it.
    document_.FinishStroke();
}
