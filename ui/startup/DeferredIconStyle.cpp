// The application's style hands out standard icons that are made only when first drawn, so that
// building the menus and the tool bar at the start reads no icon.
#include "startup/DeferredIconStyle.h"

#include "widgets/DeferredIcon.h"

#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // An option lives only as long as this call. A plain one (the tool bar's overflow button passes
    // one) is kept as a copy; one of a kind of its own would lose its kind in a copy, and such icons
    // are made at once.
    if (option && option->type != QStyleOption::SO_Default)
        return QProxyStyle::standardIcon(icon, option, widget);
    std::optional<QStyleOption> kept;
    if (option)
        kept = *option;
    const QPointer<const QWidget> asker(widget);
    return DeferredIcon([this, icon, kept, asker] {
        return QProxyStyle::standardIcon(icon, kept ? &*kept : nullptr, asker);
    });
}
