// The undo and redo items of the Edit menu as the history makes them: QUndoStack keeps their captions
// and their enabling, and undoes or redoes when they are triggered. Their German captions come from
// a translator of our own for the history's four phrases, installed only while the items are made
// (which also sends the windows one language change each way).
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
