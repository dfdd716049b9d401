// An icon made only when something of it is first needed: drawn, measured or asked for its sizes.
#pragma once

#include <QIcon>

#include <functional>

// Making the icon waits until then. An icon that is sure not to be null says so, so that asking
// whether it is null does not make it.
QIcon DeferredIcon(std::function<QIcon()> make, bool neverNull = false);
