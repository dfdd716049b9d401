// The user's settings file, ~/.config/zarnit/zarnit.conf (or under $XDG_CONFIG_HOME): every kind of
// setting Zarnit keeps between runs opens it here, so that all of them land in the one file.
#pragma once

#include <QSettings>

// Handed back without a copy, as C++17 does for a returned temporary.
inline QSettings UserSettings() { return QSettings(QStringLiteral("zarnit"), QStringLiteral("zarnit")); }
