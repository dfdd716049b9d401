// The drawing tools, one of them active, and the selection they share. The grid view hands the
// pointer here and the active tool takes it; the edit commands (copy, cut, paste, delete, flip)
// work on the selection.
#pragma once

#include "tools/CellSelection.h"
#include "tools/PieceClipboard.h"
#include "widgets/GridTool.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

class GridView;
class PictureDocument;

enum class ToolKind { Pen, Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse, Fill, Selection };

// A tool as the menu and the tool bar offer it.
struct ToolEntry {
    ToolKind kind;
    const char *objectName;
    QString caption;
    QKeySequence key;
};
const std::array<ToolEntry, 8> &ToolEntries();
const ToolEntry &EntryOf(ToolKind kind);

class ToolBox : public QObject, public GridTool {
    Q_OBJECT

public:
    ToolBox(PictureDocument &document, GridView &view);
    ~ToolBox() override;

    ToolKind Active() const { return active_; }
    // Another tool takes the pointer; a floating piece goes down first.
    void Choose(ToolKind kind);
    CellSelection &Selection() { return selection_; }

    // The edit commands.
    void SelectAll();
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelected();
    void FlipLeftRight() { selection_.FlipLeftRight(); }
    void FlipTopBottom() { selection_.FlipTopBottom(); }
    // Before undoing or redoing: a drag ends without a change, and a floating piece goes down with
    // its frame, as a step that undo then takes back whole.
    void LeaveForHistory();
    // The floating piece goes down where it lies, before the document is saved, copied or closed.
    void PutDown() { selection_.Place(); }
    // A key that no control took: Escape ends a drag without a change, or else drops a floating
    // piece without a change and the selection; Return puts the floating piece down; an arrow moves
    // the selection one cell, eight with Shift. Returns whether the key was taken.
    bool TakeKey(int key, Qt::KeyboardModifiers modifiers);

    // The grid hands the pointer to the active tool.
    void Press(const GridPointer &pointer) override;
    void Move(const GridPointer &pointer) override;
    void Release(const GridPointer &pointer) override;
    void Cancel() override;
    bool IsDragging() const override;
    void AddPreview(ToolPreview &preview) const override;

signals:
    void ToolChosen(ToolKind kind);
    // A selection, a floating piece or a drag came or went.
    void StateChanged();
    void Notice(const QString &notice);

private:
    // Before the document changes: a floating piece goes down, a drag of it ending where it began.
    void PutDownBeforeChange();
    // A drag still held ends without a change.
    void EndDrag();
    GridTool &ActiveTool() const { return *tools_[static_cast<std::size_t>(active_)]; }

    PictureDocument &document_;
    GridView &view_;
    CellSelection selection_;
    PieceClipboard clipboard_;
    std::array<std::unique_ptr<GridTool>, 8> tools_;
    ToolKind active_ = ToolKind::Pen;
};
