// Message boxes titled with the program's name, named for tests to find: messages with one OK
// button, and questions.
#pragma once

class QString;
class QWidget;

// With the warning icon: something the user asked for failed.
void WarnUser(QWidget *parent, const char *name, const QString &text);
// Without an icon.
void TellUser(QWidget *parent, const char *name, const QString &text);
// A question with "Ja" and "Nein", "Nein" the default and Escape: whether to go ahead.
bool AskUser(QWidget *parent, const char *name, const QString &text);
