// Captions kept whole where the font on the machine is wider than the one the windows were laid out
// for.
#pragma once

class QWidget;

// How many pixels the caption of a label, check box or button lacks to show whole; 0 when it fits.
int CaptionShortfall(const QWidget *control);
// Widens every captioned control inside the window by its caption's shortfall: a font wider than
// the designed one would otherwise cut letters off. Nothing ever shrinks.
void FitCaptions(QWidget *window);
// Fits the window's captions when it is first shown: a window that starts hidden need not match
// its fonts before then.
void FitCaptionsWhenShown(QWidget *window);
