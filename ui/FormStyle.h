// The look every Zarnit window shares: its font, its fixed frame and its placement.
#pragma once

#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

class QObject;
class QWidget;

// "MS Sans Serif" at 11 pixels, the font all windows were laid out for.
QFont WindowFont();
// One of the program's images, read and drawn from its SVG only when first shown, so that making a
// window renders none of its glyphs before the window is up.
QIcon Glyph(const char *name);
// A window that cannot be resized, with a title bar, system menu and close button, a minimise
// button where asked for, and the window font.
void SetFixedFrame(QWidget *window, bool minimiseButton);
// A fixed-frame window whose client area has the given size.
void MakeFixedWindow(QWidget *window, QSize clientSize);
// Places the window's frame so that it is centred on the other window's frame.
void CentreOn(QWidget *window, const QWidget *anchor);
// A control made with the arguments and given the name that tests and the window find it by.
template <class Control, class... Arguments> Control *Named(const char *name, Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A warning box titled with the application's name, with one OK button, named for tests to find.
void WarnUser(QWidget *parent, const char *name, const QString &text);
// How many pixels the caption of a label, check box or button lacks to show whole; 0 when it fits.
int CaptionShortfall(const QWidget *control);
// Widens every captioned control inside the window by its caption's shortfall: a font wider than
// the designed one would otherwise cut letters off. Nothing ever shrinks.
void FitCaptions(QWidget *window);
// Runs the action once, when the object first receives an event of the given type, before the
// object itself handles it.
void CallAtFirstEvent(QObject *receiver, QEvent::Type type, std::function<void()> action);
// Fits the window's captions when it is first shown: a window that starts hidden need not match
// its fonts before then.
void FitCaptionsWhenShown(QWidget *window);
