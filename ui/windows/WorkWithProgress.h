// Work that may take a while (opening a long animation), done on a thread of its own while the window
// waits: a wait cursor at once, and from half a second on a dialog that shows how far it is and can
// cancel it.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// What the work and the window tell each other.
class WorkProgress {
public:
    // How far the work is, from 0 to 1; false once the user cancelled, when the work should stop.
    bool Report(double done);
    bool Cancelled() const { return cancelled_; }
    int Permille() const { return permille_; }
    void Cancel() { cancelled_ = true; }

private:
    std::atomic<int> permille_{0};
    std::atomic<bool> cancelled_{false};
};

// Runs the work and returns once it has ended: true when it ran to its end, false when the user
// cancelled it (what it made is then to be dropped). The window takes no input meanwhile.
bool RunWithProgress(QWidget *parent, const QString &label, const std::function<void(WorkProgress &)> &work,
                     int dialogAfterMilliseconds = 500);
