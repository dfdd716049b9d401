// Message boxes made one way, so that each carries the program's name as title and an object name
// that tests find it by.
#include "windows/Messages.h"

#include "generated/ZarnitVersion.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// This is used by WarnUser and TellUser. exec blocks until the box is closed, and the box is
// destroyed on return.
void ShowMessage(QWidget *parent, const char *name, QMessageBox::Icon icon, const QString &text)
{
    // The title is ApplicationTitle read as Latin-1, and the only button is OK.
    QMessageBox message(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok, parent);
    message.setObjectName(QString::fromLatin1(name));
    message.exec();
}

} // namespace

void WarnUser(QWidget *parent, const char *name, const QString &text)
{
    ShowMessage(parent, name, QMessageBox::Warning, text);
}

void TellUser(QWidget *parent, const char *name, const QString &text)
{
    ShowMessage(parent, name, QMessageBox::NoIcon, text);
}

bool AskUser(QWidget *parent, const char *name, const QString &text)
{
    QMessageBox question(QMessageBox::Question, QString::fromLatin1(ApplicationTitle), text,
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QString::fromLatin1(name));
    // The buttons get German captions with &-shortcuts.
    question.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    question.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    // Enter and Escape both answer "Nein", so only an explicit "Ja" returns true.
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}
