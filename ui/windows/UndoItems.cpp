// The undo and redo items, kept in step with the history and the change under way.
#include "windows/UndoItems.h"

#include "document/StepHistory.h"

#include <QAction>

namespace {

// "Rückgängig: Zeichnen", or the bare word, disabled, with no step to name.
void Show(QAction *item, const QString &word, const QString &step)
{
    item->setText(step.isEmpty() ? word : word + QStringLiteral(": ") + step);
    item->setEnabled(!step.isEmpty());
}

} // namespace

UndoItems::UndoItems(const StepHistory &history, QObject *parent)
    : QObject(parent), history_(history), undo_(new QAction(parent)), redo_(new QAction(parent))
{
    Follow();
    connect(&history_, &StepHistory::Changed, this, &UndoItems::Follow);
}

void UndoItems::SetPendingStep(const QString &name)
{
    if (name == pending_)
        return;
    pending_ = name;
    Follow();
}

void UndoItems::Follow()
{
    Show(undo_, QStringLiteral("Rückgängig"), pending_.isEmpty() ? history_.UndoName() : pending_);
    Show(redo_, QStringLiteral("Wiederherstellen"), pending_.isEmpty() ? history_.RedoName() : QString());
}
