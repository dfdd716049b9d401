// The question at the start: each piece of left-over work is offered back, newest first, and an
// unreadable file is named with what became of it.
#include "startup/RecoveryOffer.h"

#include "document/PictureDocument.h"
#include "formats/RecoveryFile.h"
#include "io/RecoveryFiles.h"
#include "windows/RecoveryJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Wiederherstellung");

} // namespace

// Takes the column count from the first frame only, so the record must hold at least one frame.
// Three frames of 120 columns read "3 Bilder mit je 120 Spalten". Only the file's name is shown,
// not its folder.
QString DescribeWork(const RecoveryRecord &record)
{
    const QDateTime changed = QDateTime::fromMSecsSinceEpoch(record.changedAtMs);
    const int frames = static_cast<int>(record.frames.size());
    const int columns = record.frames.front().picture.Width();
    QString what = frames == 1 ? QStringLiteral("1 Bild mit %1 Spalten").arg(columns)
                               : QStringLiteral("%1 Bilder mit je %2 Spalten").arg(frames).arg(columns);
    if (!record.filePath.empty())
        what +=
            QStringLiteral(", Datei „%1“").arg(QFileInfo(QString::fromStdString(record.filePath)).fileName());
    return QStringLiteral("vom %1 um %2 Uhr (%3)")
        .arg(changed.toString(QStringLiteral("dd.MM.yyyy")), changed.toString(QStringLiteral("HH:mm")), what);
}

RecoveryOffer::RecoveryOffer(PictureDocument &document, RecoveryJournal &journal, QWidget *parent)
    : document_(document), journal_(journal), parent_(parent)
{
}

RecoveryOffer::Outcome RecoveryOffer::Run()
{
    Outcome outcome;
    QStringList notices;
    int left = 0;
    // The list is a temporary that lives until the loop ends, so every file it returned stays
    // locked by this program while the questions are asked. The locks go when the list does.
    for (LeftOverWork &work : TakeLeftOverWork(journal_.Folder())) {
        // A damaged file is moved aside and named in a box of its own, one box per file, before
        // any question is asked about it.
        if (work.error.damaged) {
            TellUnreadable(work.path, work.error.reason, MoveAside(work.path));
            continue;
        }
        // From a newer version, or not readable just now: it stays for a start that can read it.
        if (!work.error.reason.isEmpty()) {
            // These notices gather for the status bar and are joined with spaces at the end.
            notices << QStringLiteral(
                           "Die Wiederherstellungsdatei „%1“ wird nicht angeboten und bleibt liegen: %2.")
                           .arg(QDir::toNativeSeparators(work.path), work.error.reason);
            continue;
        }
        const RecoveryRecord &record = work.record;
        // Work that its file holds as it stood is lost nowhere; the clipboard is no such place, as
        // it goes with the program that filled it.
        if (!record.modified && !record.filePath.empty()) {
            RemoveRecoveryFile(work.path);
            continue;
        }
        // One window holds one document: what is left stays for another start.
        if (outcome.restored) {
            ++left;
            continue;
        }
        // Choosing Verwerfen and then Abbrechen leaves `answered` false, so the same work is asked
        // about again.
        for (bool answered = false; !answered;) {
            switch (Ask(record)) {
            case Answer::Restore:
                // The document takes the record whole: its frames, current frame, options, path,
                // opening changes, modified flag and unkept data.
                document_.Restore(record.frames, record.currentFrame, record.options,
                                  QString::fromStdString(record.filePath),
                                  QString::fromStdString(record.openingChanges), record.modified,
                                  record.unkept);
                // The recovered change time is kept, so the new file carries the work's old time
                // and not the time of this start.
                journal_.KeepChangeTime(record.changedAtMs);
                // The old file goes only once this program's own file holds the work.
                if (journal_.WriteNow())
                    RemoveRecoveryFile(work.path);
                outcome.restored = answered = true;
                break;
            case Answer::Discard:
                if (DiscardConfirmed(record)) {
                    RemoveRecoveryFile(work.path);
                    answered = true;
                }
                break;
            case Answer::Later:
                // Nothing is removed. The file's lock is let go with the list, and the next start
                // offers the work again.
                answered = true;
                break;
            }
        }
    }
    if (left == 1)
        notices << QStringLiteral(
            "Eine weitere nicht gesicherte Arbeit bietet der nächste Start von Zarnit an.");
    else if (left > 1)
        notices << QStringLiteral(
                       "%1 weitere nicht gesicherte Arbeiten bietet der nächste Start von Zarnit an.")
                       .arg(left);
    outcome.notice = notices.join(QLatin1Char(' '));
    return outcome;
}

RecoveryOffer::Answer RecoveryOffer::Ask(const RecoveryRecord &record)
{
    // Any way out other than the Restore or Discard buttons, such as Escape or closing the window,
    // counts as Later. Escape is bound to the Später button, and a null clicked button falls
    // through to Later.
    QMessageBox question(QMessageBox::Question, Title,
                         QStringLiteral("Zarnit wurde nicht ordentlich beendet. Die Arbeit %1 lässt sich "
                                        "wiederherstellen.")
                             .arg(DescribeWork(record)),
                         QMessageBox::NoButton, parent_);
    question.setObjectName(QStringLiteral("RecoveryQuestion"));
    QPushButton *restore = question.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    QPushButton *discard = question.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton *later = question.addButton(QStringLiteral("&Später"), QMessageBox::RejectRole);
    question.setDefaultButton(restore);
    question.setEscapeButton(later);
    question.exec();
    if (question.clickedButton() == restore)
        return Answer::Restore;
    return question.clickedButton() == discard ? Answer::Discard : Answer::Later;
}

bool RecoveryOffer::DiscardConfirmed(const RecoveryRecord &record)
{
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Arbeit verwerfen"),
                         QStringLiteral("Die Arbeit %1 wird endgültig gelöscht. Wirklich verwerfen?")
                             .arg(DescribeWork(record)),
                         QMessageBox::NoButton, parent_);
    question.setObjectName(QStringLiteral("DiscardQuestion"));
    QPushButton *discard = question.addButton(QStringLiteral("&Verwerfen"), QMessageBox::AcceptRole);
    QPushButton *cancel = question.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    // Cancel is the default, so pressing Enter never deletes work.
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    question.exec();
    return question.clickedButton() == discard;
}

void RecoveryOffer::TellUnreadable(const QString &path, const QString &reason, const QString &aside)
{
    const QString name = QDir::toNativeSeparators(path);
    // An empty `aside` means MoveAside could not rename the file, so the text says the file is
    // still where it was.
    const QString text =
        aside.isEmpty()
            ? QStringLiteral("Die Wiederherstellungsdatei „%1“ ist unbrauchbar (%2), nichts wurde geladen, "
                             "und sie ließ sich nicht beiseitelegen.")
                  .arg(name, reason)
            : QStringLiteral("Die Wiederherstellungsdatei „%1“ ist unbrauchbar (%2), nichts wurde geladen, "
                             "und sie liegt jetzt als „%3“ daneben.")
                  .arg(name, reason, QFileInfo(aside).fileName());
    QMessageBox box(QMessageBox::Warning, Title, text, QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("UnreadableRecovery"));
    box.exec();
}
