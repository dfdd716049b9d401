// The sign and board "Programm für die Anzeige…" was last set to, and the port the live view last
// used, kept between runs: they describe the user's hardware, which stays the same from one picture
// to the next.
#pragma once

#include "device/DisplaySketch.h"

#include <QString>

// The choices kept last time; each one that is missing, unknown or out of its range is the default.
SignChoices LoadSignChoices();
void SaveSignChoices(const SignChoices &choices);

// The port "Live-Anzeige" last opened (a path such as /dev/ttyUSB0); empty before the first time.
QString LoadLivePort();
void SaveLivePort(const QString &port);
