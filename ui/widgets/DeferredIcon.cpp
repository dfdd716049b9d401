// An icon engine that makes its icon the first time it is painted or measured and then shares it
// with its copies, so that menus and buttons built at start-up read no image before they are shown.
#include "widgets/DeferredIcon.h"

#include <QIconEngine>

#include <memory>

namespace {

class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(std::function<QIcon()> make, bool neverNull)
        : state_(std::make_shared<State>(std::move(make))), neverNull_(neverNull)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    // The size asked for is in device pixels already.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return !neverNull_ && Icon().isNull(); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    // Copies of the engine share what was made.
    struct State {
        explicit State(std::function<QIcon()> make) : make(std::move(make)) {}
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    QIcon &Icon()
    {
        if (!state_->made) {
            state_->icon = state_->make();
            state_->made = true;
        }
        return state_->icon;
    }

    std::shared_ptr<State> state_;
    bool neverNull_;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make, bool neverNull)
{
    return QIcon(new DeferredIconEngine(std::move(make), neverNull));
}
