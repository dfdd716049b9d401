// Where recovery files live and how a program tells its own from those left over: every running
// program keeps one file, NAME.wiederherstellung, and holds the lock NAME.wiederherstellung.lock
// for as long as it runs. A file whose lock nobody holds was left by a program that ended without a
// normal end.
#pragma once

#include "formats/RecoveryFile.h"

#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

// $XDG_STATE_HOME/zarnit, or ~/.local/state/zarnit.
QString RecoveryFolder();

// A fresh name for this program's recovery file in the folder, unlike any other program's.
QString NewRecoveryPath(const QString &folder);

// A lock that a dead program's lock does not stop, and a live program's does, whatever its age.
std::unique_ptr<QLockFile> RecoveryLock(const QString &recoveryPath);

// Why a recovery file could not be read.
struct RecoveryReadError {
    QString reason;       // German; empty when the file was read
    bool damaged = false; // its length, checksum or fields are wrong; else it is from a newer version
                          // or could not be opened now, and may well be read another time
};

struct LeftOverWork {
    QString path;
    std::unique_ptr<QLockFile> lock; // held while the work is offered
    RecoveryRecord record;           // what the file holds, when it could be read
    RecoveryReadError error;         // why it could not be read
    qint64 changedAtMs = 0;          // for the order; the file's time where it cannot be read
};

// The recovery files in the folder whose programs no longer run, read, newest first, each now
// locked by this program. Files of running programs are left alone.
std::vector<LeftOverWork> TakeLeftOverWork(const QString &folder);

// Reads a recovery file into the record, or says why it cannot be taken.
RecoveryReadError ReadRecoveryFile(const QString &path, RecoveryRecord &record);

// Moves a damaged file aside as NAME.defekt (NAME.defekt.2, ... when taken); returns the new name,
// or an empty string when it could not be moved.
QString MoveAside(const QString &path);

// Removes a recovery file with what a write cut short may have left beside it.
void RemoveRecoveryFile(const QString &path);
