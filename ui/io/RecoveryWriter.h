// Writes recovery files on a thread of its own, so that drawing never waits for the disk. Bytes
// handed over while a write is under way wait for it; newer bytes replace ones still waiting.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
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

    // The bytes go to the file as a whole: written beside it, synced and renamed over it.
    void Write(const QString &path, std::string bytes);
    // Returns once everything handed over is written or has failed: empty, or why the last write
    // failed (German).
    QString WaitUntilWritten();

signals:
    // After each write, on the writer's thread: empty, or why it failed (German).
    void Written(const QString &error);

private:
    struct Job {
        std::string path;
        std::string bytes;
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
