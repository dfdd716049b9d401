// The undo and redo items, kept in step with the history.
#include "windows/UndoItems.h"

#include "document/StepHistory.h"

#include <QAction>

namespace {

void Follow(QAction *item, const QString &word, const QString &step, bool enabled)
{
    item->setText(step.isEmpty() ? word : word + QStringLiteral(": ") + step);
    item->setEnabled(enabled);
}

} // namespace

UndoItems MakeUndoItems(const StepHistory &history, QObject *parent)
{
    const UndoItems items{new QAction(parent), new QAction(parent)};
    const auto follow = [&history, items] {
        Follow(items.undo, QStringLiteral("Rückgängig"), history.UndoName(), history.CanUndo());
        Follow(items.redo, QStringLiteral("Wiederherstellen"), history.RedoName(), history.CanRedo());
    };
    follow();
    QObject::connect(&history, &StepHistory::Changed, items.undo, follow);
    return items;
}
