// Controls made with a name that tests and the windows find them by.
#pragma once

#include <QString>

#include <utility>

// A control made with the arguments and given the name.
template <class Control, class... Arguments> Control *Named(const char *name, Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}
