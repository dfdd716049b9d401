// The application's style, its standard icons read only when first drawn. Reading one (the menu
// bar and the tool bar ask for their overflow arrows as soon as they are made) loads every image
// format plugin, which the start of the program need not wait for; an icon that is never shown is
// never read.
#pragma once

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
