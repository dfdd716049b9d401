// Writes recovery files on a thread of its own, so that drawing never waits for the disk nor for the
// encoding of a long document. What is handed over while a write is under way waits for it; a newer
// hand-over replaces one still waiting.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class RecoveryWriter : public QObject {
    Q_OBJECT

public:
    explicit RecoveryWriter(QObject *parent = nullptr);
    // Writes what still waits, then stops.
    ~RecoveryWriter() override;

    // The bytes the function makes, on the writer's thread, go to the file as a whole: written beside
    // it, synced and renamed over it. The function must take with it all it reads.
    void Write(const QString &path, std::function<std::string()> bytes);
    // Returns once everything handed over is written or has failed: empty, or why the last write
    // failed (German).
    QString WaitUntilWritten();

signals:
    // After each write, on the writer's thread: empty, or why it failed (German).
    void Written(const QString &error);

private:
    struct Job {
        std::string path;
        std::function<std::string()> bytes;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::string lastError_;
    std::thread thread_;
};
