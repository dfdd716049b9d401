// The undo and redo items of the Edit menu as the history makes them: QUndoStack keeps their captions
// and their enabling, and undoes or redoes when they are triggered. Their German captions come from
// Qt's own translation of the history's phrases.
#pragma once

class QAction;
class QObject;
class QUndoStack;

struct UndoItems {
    QAction *undo;
    QAction *redo;
};

// "Rückgängig: <step>" and "Wiederherstellen: <step>", enabled; with nothing to undo or redo
// "Rückgängig" and "Wiederherstellen", disabled.
UndoItems MakeUndoItems(const QUndoStack &history, QObject *parent);
