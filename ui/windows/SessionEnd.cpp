// The end of a desktop session, as the window sees it.
#include "windows/SessionEnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

SessionEnd::SessionEnd(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    // The session manager's end reaches the application as a request to quit, which closes every
    // window while it is delivered. Once it is delivered, the application either is gone or goes on.
    // A decision serves that one request: the next session end decides anew.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !quitting_) {
        quitting_ = true;
        QTimer::singleShot(0, this, [this] {
            quitting_ = false;
            decision_ = Decision::None;
        });
    }
    return false;
}
