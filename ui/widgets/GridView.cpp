// The grid view paints the shown frame through the painter, which repaints only the cells that
// changed, so that a tool's preview costs no more than the cells it moves.
#include "widgets/GridView.h"

#include "document/PictureDocument.h"
#include "widgets/ClientCanvas.h"
#include "widgets/GridGeometry.h"
#include "widgets/GridTool.h"

#include <QScrollBar>

#include <algorithm>

using GridGeometry::ColumnsInView;

GridView::GridView(ClientCanvas &canvas, const PictureDocument &document)
    : QObject(&canvas), canvas_(canvas), document_(document),
      scrollBar_(new QScrollBar(Qt::Horizontal, &canvas))
{
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setGeometry(8, 360, 697, 17);
    scrollBar_->setRange(0, 100);
    scrollBar_->setSingleStep(2);
    scrollBar_->setPageStep(8);
    scrollBar_->setEnabled(false);
    scrollBar_->setFocusPolicy(Qt::StrongFocus);
}

int GridView::FirstVisibleColumn() const { return scrollBar_->isEnabled() ? scrollBar_->value() : 0; }

void GridView::FollowWidth()
{
    const int width = document_.Picture().Width();
    // Lowering the maximum below the position moves the position, which repaints by itself. The
    // last ColumnsInView - 1 columns can be brought into view; the bar is needed only when more
    // columns than fit are there.
    if (width > ColumnsInView - 1)
        scrollBar_->setMaximum(width - (ColumnsInView - 1));
    scrollBar_->setEnabled(width > ColumnsInView);
    if (!scrollBar_->isEnabled())
        scrollBar_->setValue(0);
}

GridPointer GridView::PointerAt(QPoint position, Qt::KeyboardModifiers modifiers)
{
    // Only columns on screen are reached: the strip of row numbers left of the grid and whatever
    // lies right of the last column shown address none.
    const int first = FirstVisibleColumn();
    const int viewColumn = GridGeometry::ViewColumnAt(position.x());
    const int row = GridGeometry::RowAt(position.y());
    const int lastViewColumn = std::min(ColumnsInView, document_.Picture().Width() - first) - 1;
    const int rows = document_.Height();
    GridPointer pointer;
    pointer.onGrid = viewColumn >= 0 && viewColumn <= lastViewColumn && row >= 0 && row < rows;
    pointer.cell = QPoint(first + std::clamp(viewColumn, 0, lastViewColumn), std::clamp(row, 0, rows - 1));
    pointer.modifiers = modifiers;
    if (pointer.onGrid)
        emit CellHovered(pointer.cell);
    else
        emit HoverLeft();
    return pointer;
}

void GridView::PointerPressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers)
{
    GridPointer pointer = PointerAt(position, modifiers);
    pointer.button = button;
    pointer.buttons = button;
    if (tool_)
        tool_->Press(pointer);
    Paint();
}

void GridView::PointerMoved(Qt::MouseButtons buttons, QPoint position, Qt::KeyboardModifiers modifiers)
{
    GridPointer pointer = PointerAt(position, modifiers);
    pointer.buttons = buttons;
    if (tool_)
        tool_->Move(pointer);
    Paint();
}

void GridView::PointerReleased(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers)
{
    GridPointer pointer = PointerAt(position, modifiers);
    pointer.button = button;
    if (tool_)
        tool_->Release(pointer);
    Paint();
}

void GridView::Paint()
{
    const int first = FirstVisibleColumn();
    const TBitImage &picture = document_.Picture();
    // The onion skin: the frame before, faint under the shown one.
    const int current = document_.CurrentFrame();
    const TBitImage *underlay = onionSkin_ && current > 0
                                    ? &document_.AllFrames()[static_cast<std::size_t>(current - 1)].picture
                                    : nullptr;
    ToolPreview preview;
    if (tool_)
        tool_->AddPreview(preview);
    const TBitImage *shown = &picture;
    if (!preview.cells.empty()) {
        previewed_ = picture;
        for (const CellValue &cell : preview.cells)
            previewed_.SetPixel(cell.x, cell.y, cell.value);
        shown = &previewed_;
    }
    canvas_.ShowImage(painter_.Paint(canvas_.Image(), *shown, underlay, first,
                                     canvas_.palette().color(QPalette::Window), canvas_.font()));
    // The frames follow the view; they are drawn over the grid, not into it.
    canvas_.SetColumnMark(placeGuide_.ColumnMarkArea(first, picture.Height()));
    canvas_.SetSelectionFrame(GridGeometry::CellsFrame(preview.frame, first));
}

void GridView::MarkColumn(int column)
{
    placeGuide_.MarkColumn(column);
    // A column out of view is brought into the middle of it; the scroll repaints the grid.
    const int first = FirstVisibleColumn();
    if (scrollBar_->isEnabled() && (column < first || column >= first + ColumnsInView - 1))
        scrollBar_->setValue(column - (ColumnsInView - 1) / 2);
    Paint();
}

void GridView::ClearColumnMark()
{
    placeGuide_.ClearColumnMark();
    canvas_.SetColumnMark({});
}
