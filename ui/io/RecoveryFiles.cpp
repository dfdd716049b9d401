// Recovery files on disk: their folder, their names, the lock that tells a running program's file
// from one left over, and moving a damaged file aside.
#include "io/RecoveryFiles.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Suffix = QStringLiteral(".wiederherstellung");

} // namespace

QString RecoveryFolder()
{
    // A relative path is no base for state files: the home folder takes its place.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/zarnit");
}

QString NewRecoveryPath(const QString &folder)
{
    // Process id and start time tell programs apart; the count, windows of one program (in tests).
    static QAtomicInteger<int> made;
    return QStringLiteral("%1/zarnit-%2-%3-%4%5")
        .arg(folder)
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(made.fetchAndAddRelaxed(1))
        .arg(Suffix);
}

std::unique_ptr<QLockFile> RecoveryLock(const QString &recoveryPath)
{
    auto lock = std::make_unique<QLockFile>(recoveryPath + QStringLiteral(".lock"));
    // Stale only when its program is gone: a program may run for days.
    lock->setStaleLockTime(0);
    return lock;
}

std::vector<LeftOverWork> TakeLeftOverWork(const QString &folder)
{
    std::vector<LeftOverWork> work;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        LeftOverWork left;
        left.path = file.absoluteFilePath();
        left.lock = RecoveryLock(left.path);
        if (!left.lock->tryLock(0))
            continue;
        left.error = ReadRecoveryFile(left.path, left.record);
        left.changedAtMs =
            left.error.reason.isEmpty() ? left.record.changedAtMs : file.lastModified().toMSecsSinceEpoch();
        work.push_back(std::move(left));
    }
    std::sort(work.begin(), work.end(),
              [](const LeftOverWork &a, const LeftOverWork &b) { return a.changedAtMs > b.changedAtMs; });
    return work;
}

RecoveryReadError ReadRecoveryFile(const QString &path, RecoveryRecord &record)
{
    // Not opened or not read now (no rights, too many open files) is no damage.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {file.errorString(), false};
    // A file longer than any can be fails on its length, once its version has been looked at.
    const QByteArray bytes = file.read(static_cast<qint64>(MostRecoveryFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return {file.errorString(), false};
    const RecoveryRefusal refusal =
        DecodeRecovery(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), record);
    return {QString::fromStdString(refusal.reason), !refusal.reason.empty() && !refusal.newer};
}

QString MoveAside(const QString &path)
{
    QString aside = path + QStringLiteral(".defekt");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".defekt.%1").arg(n);
    return QFile::rename(path, aside) ? aside : QString();
}

void RemoveRecoveryFile(const QString &path)
{
    const QFileInfo file(path);
    QDir folder = file.dir();
    // A write cut short leaves its temporary file, NAME plus six characters.
    for (const QString &temporary :
         folder.entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        folder.remove(temporary);
    QFile::remove(path);
}
