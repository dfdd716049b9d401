// Standard icons made when they are first drawn.
#include "DeferredIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// An icon engine that makes the real icon the first time anything of it is needed.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : state_(std::make_shared<State>(std::move(make)))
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
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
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
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // An option lives only as long as this call: such icons are made at once.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QPointer<const QWidget> asker(widget);
    return QIcon(new DeferredIconEngine(
        [this, icon, asker] { return QProxyStyle::standardIcon(icon, nullptr, asker); }));
}
