// The history's phrases in German, given only while the items are made: QUndoStack reads them then
// and keeps them.
#include "windows/UndoItems.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QUndoStack>

#include <algorithm>
#include <iterator>

namespace {

// QUndoStack's phrases: "%1" stands for the step's name; the bare word is the caption when there is
// no step.
struct Phrase {
    const char *english;
    const char *german;
};
constexpr Phrase HistoryPhrases[] = {
    {"Undo %1", "Rückgängig: %1"},
    {"Undo", "Rückgängig"},
    {"Redo %1", "Wiederherstellen: %1"},
    {"Redo", "Wiederherstellen"},
};

// Installed for its lifetime, ahead of any other translation, so that the captions never depend on
// which of Qt's translations are at hand.
class HistoryCaptions : public QTranslator {
public:
    HistoryCaptions() { QCoreApplication::installTranslator(this); }
    ~HistoryCaptions() override { QCoreApplication::removeTranslator(this); }
    HistoryCaptions(const HistoryCaptions &) = delete;
    HistoryCaptions &operator=(const HistoryCaptions &) = delete;

    QString translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, "QUndoStack") != 0)
            return {};
        const auto phrase =
            std::find_if(std::begin(HistoryPhrases), std::end(HistoryPhrases),
                         [sourceText](const Phrase &p) { return qstrcmp(p.english, sourceText) == 0; });
        return phrase == std::end(HistoryPhrases) ? QString() : QString::fromUtf8(phrase->german);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

UndoItems MakeUndoItems(const QUndoStack &history, QObject *parent)
{
    const HistoryCaptions captions;
    return {history.createUndoAction(parent), history.createRedoAction(parent)};
}
