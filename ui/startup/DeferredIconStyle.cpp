// The application's style hands out standard icons that are made only when first drawn, so that
// building the menus at the start reads no icon.
#include "startup/DeferredIconStyle.h"

#include "widgets/DeferredIcon.h"

#include <QPointer>
#include <QWidget>

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // An option lives only as long as this call: such icons are made at once.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QPointer<const QWidget> asker(widget);
    return DeferredIcon([this, icon, asker] { return QProxyStyle::standardIcon(icon, nullptr, asker); });
}
