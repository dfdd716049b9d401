// A self-removing event filter that runs an action once.
#include "widgets/FirstEvent.h"

#include <QObject>

namespace {

class FirstEventAction : public QObject {
public:
    FirstEventAction(QObject *receiver, QEvent::Type type, std::function<void()> action)
        : QObject(receiver), type_(type), action_(std::move(action))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_ && action_) {
            // Once only, even if the action brings on another such event.
            const std::function<void()> action = std::move(action_);
            action_ = nullptr;
            deleteLater();
            action();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

} // namespace

void CallAtFirstEvent(QObject *receiver, QEvent::Type type, std::function<void()> action)
{
    receiver->installEventFilter(new FirstEventAction(receiver, type, std::move(action)));
}
