// Keeps the document on disk as it changes, so that a program that dies loses nothing: a change
// starts a short timer, and the timer hands the whole document to the recovery writer. A burst of
// changes makes one write a second at most; a write that fails is tried again a little later.
#pragma once

#include "io/RecoveryWriter.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class PictureDocument;
class QLockFile;

class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    // How long after a change the document is written, and so how often at most.
    static constexpr int WriteDelayMs = 1000;
    // How long after a failed write it is tried again.
    static constexpr int RetryDelayMs = 5000;

    // The file goes into the folder; nothing is written before the document first changes.
    RecoveryJournal(PictureDocument &document, const QString &folder, QObject *parent = nullptr);
    ~RecoveryJournal() override;

    QString Folder() const { return folder_; }
    QString FilePath() const { return path_; }
    // The document as it stands goes to the file at once, if it changed since the start; returns
    // whether the file holds it.
    bool WriteNow();
    // The work came back from a recovery file: its last change is the one it had there.
    void KeepChangeTime(qint64 changedAtMs) { changedAtMs_ = changedAtMs; }
    // The work ended normally: the file is removed and nothing more is written.
    void Finish();

signals:
    // A write failed; the sentence says so and why (German).
    void Failed(const QString &notice);
    // A write succeeded after one had failed.
    void Recovered();

private:
    void NoteChange();
    // Gives the document to the writer; false when the file cannot be locked.
    bool HandOver();
    void WriteDone(const QString &error);
    // The lock that tells other programs this file is in use; taken before the first write.
    bool Locked();

    PictureDocument &document_;
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    qint64 changedAtMs_ = 0;
    bool failing_ = false;
    bool finished_ = false;
    RecoveryWriter writer_;
};
