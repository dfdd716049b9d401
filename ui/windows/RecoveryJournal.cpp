// The recovery journal: a change starts a short timer, the document is encoded on the window's
// thread and written on the writer's, and the file goes once the work is kept.
#include "windows/RecoveryJournal.h"

#include "document/PictureDocument.h"
#include "formats/RecoveryFile.h"
#include "io/RecoveryFiles.h"

#include <QDateTime>
#include <QDir>
#include <QLockFile>

RecoveryJournal::RecoveryJournal(PictureDocument &document, const QString &folder, QObject *parent)
    : QObject(parent), document_(document), folder_(folder), path_(NewRecoveryPath(folder))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryJournal::HandOver);
    // The writer reports from its own thread; the answer is taken here, in the window's.
    connect(&writer_, &RecoveryWriter::Written, this, &RecoveryJournal::WriteDone, Qt::QueuedConnection);
    connect(&document_, &PictureDocument::CellsChanged, this, &RecoveryJournal::NoteChange);
    connect(&document_, &PictureDocument::WidthChanged, this, &RecoveryJournal::NoteChange);
    connect(&document_, &PictureDocument::FramesChanged, this, &RecoveryJournal::NoteChange);
    connect(&document_, &PictureDocument::CurrentFrameChanged, this, &RecoveryJournal::NoteChange);
    connect(&document_, &PictureDocument::OptionsChanged, this, &RecoveryJournal::NoteChange);
    connect(&document_, &PictureDocument::FileStateChanged, this, &RecoveryJournal::NoteChange);
}

// What is handed over is written before the writer stops; the file stays for the next start, unless
// the work ended normally.
RecoveryJournal::~RecoveryJournal() = default;

void RecoveryJournal::NoteChange()
{
    if (finished_)
        return;
    changedAtMs_ = QDateTime::currentMSecsSinceEpoch();
    // A change does not wait for the slower retry after a failure.
    if (!timer_.isActive() || timer_.remainingTime() > WriteDelayMs)
        timer_.start(WriteDelayMs);
}

bool RecoveryJournal::HandOver()
{
    if (finished_)
        return false;
    if (!Locked()) {
        WriteDone(QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen oder sperren")
                      .arg(QDir::toNativeSeparators(folder_)));
        return false;
    }
    RecoveryRecord record;
    record.frames = document_.AllFrames();
    record.currentFrame = document_.CurrentFrame();
    record.options = document_.Options();
    record.filePath = document_.FilePath().toStdString();
    record.openingChanges = document_.ChangesOnOpening().toStdString();
    // A longer path is not kept, rather than no recovery at all; nor what opening changed of the file.
    if (record.filePath.size() > MostRecoveryPathBytes)
        record.filePath.clear();
    if (record.filePath.empty() || record.openingChanges.size() > MostRecoveryChangesBytes)
        record.openingChanges.clear();
    record.modified = document_.IsModified();
    record.unkept = document_.HasUnkeptChanges();
    record.changedAtMs = changedAtMs_;
    // The frames are taken as they are now, their cells shared until the document changes them, and
    // encoded on the writer's thread.
    writer_.Write(path_, [record = std::move(record)] { return EncodeRecovery(record); });
    return true;
}

bool RecoveryJournal::WriteNow()
{
    // Nothing changed since the start: there is nothing to lose.
    if (finished_ || changedAtMs_ == 0)
        return false;
    timer_.stop();
    return HandOver() && writer_.WaitUntilWritten().isEmpty();
}

void RecoveryJournal::WriteDone(const QString &error)
{
    if (error.isEmpty()) {
        if (failing_) {
            failing_ = false;
            emit Recovered();
        }
        return;
    }
    if (!failing_) {
        failing_ = true;
        emit Failed(
            QStringLiteral("Die Wiederherstellungsdatei kann nicht geschrieben werden: %1.").arg(error));
    }
    if (!finished_ && !timer_.isActive())
        timer_.start(RetryDelayMs);
}

void RecoveryJournal::Finish()
{
    finished_ = true;
    timer_.stop();
    (void)writer_.WaitUntilWritten();
    RemoveRecoveryFile(path_);
    lock_.reset();
}

bool RecoveryJournal::Locked()
{
    if (lock_ && lock_->isLocked())
        return true;
    QDir().mkpath(folder_);
    lock_ = RecoveryLock(path_);
    return lock_->tryLock(0);
}
