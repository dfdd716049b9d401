// Message boxes titled with the program's name, with one OK button, named for tests to find.
#pragma once

class QString;
class QWidget;

// With the warning icon: something the user asked for failed.
void WarnUser(QWidget *parent, const char *name, const QString &text);
// Without an icon.
void TellUser(QWidget *parent, const char *name, const QString &text);
