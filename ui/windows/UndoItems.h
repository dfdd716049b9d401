// The undo and redo items of the Edit menu: their captions name the step they would take, and they
// are enabled only while there is one. A change not yet a step (a floating piece) counts as the
// newest: undo takes it back, and there is nothing to redo past it.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class StepHistory;

class UndoItems : public QObject {
    Q_OBJECT

public:
    UndoItems(const StepHistory &history, QObject *parent);

    QAction *Undo() const { return undo_; }
    QAction *Redo() const { return redo_; }
    // The step a change under way will be; empty for none.
    void SetPendingStep(const QString &name);

private:
    void Follow();

    const StepHistory &history_;
    QAction *undo_;
    QAction *redo_;
    QString pending_;
};
