// The work on a thread of its own, the window polling it: first without taking input, then with the
// progress dialog, which is modal.
#include "windows/WorkWithProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <thread>

// Stores the fraction as thousandths, clamped first so that any input lands in the dialog's range
// 0 to 1000: 0.4567 becomes 456, and 1.2 becomes 1000. The return is false from the moment Cancel
// was called, whatever the value.
bool WorkProgress::Report(double done)
{
    permille_ = static_cast<int>(std::clamp(done, 0.0, 1.0) * 1000);
    return !cancelled_;
}

// The worker thread runs the work while this thread spins nested event loops polled every 10 ms.
// The first loop ignores user input and ends when the work finished or dialogAfterMilliseconds
// passed; only if the work is still running does the modal dialog appear.
bool RunWithProgress(QWidget *parent, const QString &label, const std::function<void(WorkProgress &)> &work,
                     int dialogAfterMilliseconds)
{
    WorkProgress progress;
    // The worker sets this and the timer's lambdas on this thread read it, hence the atomic.
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work(progress);
        finished = true;
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer clock;
    clock.start();
    QEventLoop waiting;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &waiting, [&] {
        if (finished || clock.elapsed() >= dialogAfterMilliseconds)
            waiting.quit();
    });
    poll.start(10);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QProgressDialog dialog(label, QStringLiteral("Abbrechen"), 0, 1000, parent);
        dialog.setObjectName(QStringLiteral("WorkProgress"));
        dialog.setWindowTitle(QStringLiteral("Zarnit"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QEventLoop showing;
        QObject::connect(&poll, &QTimer::timeout, &showing, [&] {
            // Cancel is passed on to the work once; after that the bar stops moving and the label
            // says cancelling is under way, while the loop still waits for the work itself to end.
            if (dialog.wasCanceled() && !progress.Cancelled()) {
                progress.Cancel();
                dialog.setLabelText(QStringLiteral("Wird abgebrochen…"));
            }
            if (!progress.Cancelled())
                dialog.setValue(progress.Permille());
            if (finished)
                showing.quit();
        });
        dialog.show();
        showing.exec();
    }
    // The worker uses progress and finished on this stack, so the join must come before they go
    // out of scope; by now finished was seen, so the thread has ended or is about to.
    worker.join();
    QApplication::restoreOverrideCursor();
    // Returns whether Cancel was called, so work that ran to its end after a late click still
    // gives false.
    return !progress.Cancelled();
}
