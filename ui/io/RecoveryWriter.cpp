// The recovery writer's thread: it writes the newest bytes it was handed and drops those a newer
// write has overtaken, so that drawing never waits for the disk.
#include "io/RecoveryWriter.h"

#include "formats/SafeFileWrite.h"

#include <QFile>

RecoveryWriter::RecoveryWriter(QObject *parent) : QObject(parent), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecoveryWriter::Write(const QString &path, std::function<std::string()> bytes)
{
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        waiting_ = Job{QFile::encodeName(path).toStdString(), std::move(bytes)};
    }
    wake_.notify_one();
}

QString RecoveryWriter::WaitUntilWritten()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    return QString::fromStdString(lastError_);
}

void RecoveryWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_)
            return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const std::string error = WriteWholeFile(job.path, job.bytes());
        // What the bytes were made from goes on this thread, before the writer counts as idle.
        job.bytes = nullptr;
        emit Written(QString::fromStdString(error));
        lock.lock();
        lastError_ = error;
        writing_ = false;
        idle_.notify_all();
    }
}
