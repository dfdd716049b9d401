#include "tools/ToolBox.h"

#include "document/PictureDocument.h"
#include "tools/FillTool.h"
#include "tools/PenTool.h"
#include "tools/SelectionTool.h"
#include "tools/ShapeTool.h"
#include "widgets/ClientCanvas.h"
#include "widgets/GridGeometry.h"
#include "widgets/GridView.h"

const std::array<ToolEntry, 8> &ToolEntries()
{
    static const std::array<ToolEntry, 8> entries = {{
        {ToolKind::Pen, "Stift1", QStringLiteral("Stift"), QKeySequence(Qt::Key_B)},
        {ToolKind::Line, "Linie1", QStringLiteral("Linie"), QKeySequence(Qt::Key_L)},
        {ToolKind::Rectangle, "Rechteck1", QStringLiteral("Rechteck"), QKeySequence(Qt::Key_R)},
        {ToolKind::FilledRectangle, "GefuelltesRechteck1", QStringLiteral("Gefülltes Rechteck"),
         QKeySequence(Qt::SHIFT | Qt::Key_R)},
        {ToolKind::Ellipse, "Ellipse1", QStringLiteral("Ellipse"), QKeySequence(Qt::Key_E)},
        {ToolKind::FilledEllipse, "GefuellteEllipse1", QStringLiteral("Gefüllte Ellipse"),
         QKeySequence(Qt::SHIFT | Qt::Key_E)},
        {ToolKind::Fill, "Fuellen1", QStringLiteral("Füllen"), QKeySequence(Qt::Key_F)},
        {ToolKind::Selection, "Auswahl1", QStringLiteral("Auswahl"), QKeySequence(Qt::Key_A)},
    }};
    return entries;
}

const ToolEntry &EntryOf(ToolKind kind) { return ToolEntries()[static_cast<std::size_t>(kind)]; }

ToolBox::ToolBox(PictureDocument &document, GridView &view)
    : document_(document), view_(view),
      selection_(document), tools_{std::make_unique<PenTool>(document),
                                   std::make_unique<LineTool>(document),
                                   std::make_unique<RectangleTool>(document, false),
                                   std::make_unique<RectangleTool>(document, true),
                                   std::make_unique<EllipseTool>(document, false),
                                   std::make_unique<EllipseTool>(document, true),
                                   std::make_unique<FillTool>(document),
                                   std::make_unique<SelectionTool>(selection_)}
{
    connect(&selection_, &CellSelection::Changed, this, [this] {
        view_.Paint();
        emit StateChanged();
    });
    connect(&selection_, &CellSelection::Notice, this, &ToolBox::Notice);
    // Nothing changes the document under a floating piece: it goes down first, as a step of its own.
    connect(&document_, &PictureDocument::AboutToChange, this, &ToolBox::PutDownBeforeChange);
    // Another width, other frames or another frame shown: the selected cells are no longer there.
    connect(&document_, &PictureDocument::WidthChanged, &selection_, &CellSelection::Drop);
    connect(&document_, &PictureDocument::FramesChanged, &selection_, &CellSelection::Drop);
    connect(&document_, &PictureDocument::CurrentFrameChanged, &selection_, &CellSelection::Drop);
    view_.SetTool(this);
}

ToolBox::~ToolBox() { view_.SetTool(nullptr); }

void ToolBox::Choose(ToolKind kind)
{
    // A drag still held ends without a change, and the grid no longer shows its shape.
    ActiveTool().Cancel();
    selection_.Place();
    // The selection belongs to "Auswahl": under another tool its keys would move cells unseen.
    if (kind != ToolKind::Selection)
        selection_.Drop();
    active_ = kind;
    view_.Paint();
    emit ToolChosen(kind);
    emit StateChanged();
}

void ToolBox::SelectAll()
{
    Choose(ToolKind::Selection);
    selection_.SelectAll();
    // The arrows then move what was selected.
    view_.Canvas().setFocus();
}

void ToolBox::Copy()
{
    if (selection_.HasArea())
        clipboard_.Copy(selection_.Cells(), selection_.Area().topLeft());
}

void ToolBox::Cut()
{
    if (!selection_.HasArea())
        return;
    Copy();
    selection_.ClearCells(QStringLiteral("Ausschneiden"));
}

void ToolBox::DeleteSelected() { selection_.ClearCells(QStringLiteral("Auswahl löschen")); }

void ToolBox::Paste()
{
    const auto pasted = clipboard_.Paste();
    if (!pasted) {
        emit Notice(QStringLiteral("Die Zwischenablage enthält kein Bild."));
        return;
    }
    Choose(ToolKind::Selection);
    // Where it was copied from when its top-left cell is in the picture and on screen there (the
    // picture may have become narrower or lower since), else at the top-left visible cell.
    const int first = view_.FirstVisibleColumn();
    const QRect shown = QRect(first, 0, GridGeometry::ColumnsInView, document_.Height())
                            .intersected(QRect(0, 0, document_.Picture().Width(), document_.Height()));
    const bool onScreen = pasted->copiedAt && shown.contains(*pasted->copiedAt);
    selection_.Float(pasted->piece, onScreen ? *pasted->copiedAt : QPoint(first, 0));
    view_.Canvas().setFocus();
}

bool ToolBox::TakeKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        if (!ActiveTool().IsDragging()) {
            const bool taken = selection_.HasArea();
            selection_.Drop();
            return taken;
        }
        EndDrag();
        return true;
    }
    if (!selection_.HasArea())
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        selection_.Place();
        return true;
    }
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? 8 : 1;
    switch (key) {
    case Qt::Key_Left:
        selection_.MoveBy({-step, 0});
        return true;
    case Qt::Key_Right:
        selection_.MoveBy({step, 0});
        return true;
    case Qt::Key_Up:
        selection_.MoveBy({0, -step});
        return true;
    case Qt::Key_Down:
        selection_.MoveBy({0, step});
        return true;
    default:
        return false;
    }
}

void ToolBox::EndDrag()
{
    if (!ActiveTool().IsDragging())
        return;
    ActiveTool().Cancel();
    view_.Paint();
    emit StateChanged();
}

void ToolBox::LeaveForHistory()
{
    EndDrag();
    if (!selection_.IsFloating())
        return;
    selection_.Place();
    selection_.Drop();
}

void ToolBox::PutDownBeforeChange()
{
    // The tools' own steps come while they drag; only a piece that floats is put down.
    if (!selection_.IsFloating())
        return;
    EndDrag();
    selection_.Place();
}

void ToolBox::Press(const GridPointer &pointer)
{
    // The keys follow the pointer into the grid, so that Escape, Return and the arrows reach the
    // tool; the pen leaves them where they were.
    if (active_ != ToolKind::Pen)
        view_.Canvas().setFocus(Qt::MouseFocusReason);
    ActiveTool().Press(pointer);
    emit StateChanged();
}

void ToolBox::Move(const GridPointer &pointer) { ActiveTool().Move(pointer); }

void ToolBox::Release(const GridPointer &pointer)
{
    ActiveTool().Release(pointer);
    emit StateChanged();
}

void ToolBox::Cancel() { ActiveTool().Cancel(); }

bool ToolBox::IsDragging() const { return ActiveTool().IsDragging(); }

void ToolBox::AddPreview(ToolPreview &preview) const
{
    selection_.AddPreview(preview);
    ActiveTool().AddPreview(preview);
}
