// The frame every Zarnit window has: the font it was laid out for, a fixed size, and its place.
#pragma once

#include <QFont>
#include <QSize>

class QWidget;

// "MS Sans Serif" at 11 pixels, the font all windows were laid out for.
QFont WindowFont();
// A window that cannot be resized, with a title bar, system menu and close button, a minimise
// button where asked for, and the window font.
void SetFixedFrame(QWidget *window, bool minimiseButton);
// A fixed-frame window whose client area has the given size.
void MakeFixedWindow(QWidget *window, QSize clientSize);
// Places the window's frame so that it is centred on the other window's frame.
void CentreOn(QWidget *window, const QWidget *anchor);
