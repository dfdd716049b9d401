// Work put off until an object first receives an event of a kind: a window's first showing or
// exposure, so that the start need not wait for it.
#pragma once

#include <QEvent>

#include <functional>

class QObject;

// Runs the action once, when the object first receives an event of the given type, before the
// object itself handles it.
void CallAtFirstEvent(QObject *receiver, QEvent::Type type, std::function<void()> action);
