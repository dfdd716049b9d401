// The sign and board "Programm für die Anzeige…" was last set to, kept between runs: they describe
// the user's hardware, which stays the same from one picture to the next.
#pragma once

#include "device/DisplaySketch.h"

// The choices kept last time; each one that is missing, unknown or out of its range is the default.
SignChoices LoadSignChoices();
void SaveSignChoices(const SignChoices &choices);
