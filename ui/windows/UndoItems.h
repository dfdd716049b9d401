// The undo and redo items of the Edit menu: their captions name the step they would take, and they
// are enabled only while there is one.
#pragma once

class QAction;
class QObject;
class StepHistory;

struct UndoItems {
    QAction *undo;
    QAction *redo;
};

// "Rückgängig: <step>" and "Wiederherstellen: <step>", enabled; with nothing to undo or redo
// "Rückgängig" and "Wiederherstellen", disabled. They follow the history; what they do when
// triggered is the caller's to connect.
UndoItems MakeUndoItems(const StepHistory &history, QObject *parent);
