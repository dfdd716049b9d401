// The main window's part in the session: closing and the question before it, the end of a
// logout, the status bar's notices, files dropped on the window and the keys no control took.
#include "windows/Tovrik.h"

#include "tools/ToolBox.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A drawing not yet saved, opened or exported is not closed away without asking; a floating
    // piece is part of it.
    document_.FinishStroke();
    tools_->PutDown();
    const SessionEnd::Decision session = sessionEnd_.ForCloseNow();
    if (session == SessionEnd::Decision::Unattended) {
        QMainWindow::closeEvent(event);
        return;
    }
    if (!exitConfirmed_ && session != SessionEnd::Decision::Confirmed && document_.HasUnkeptChanges() &&
        !ExitConfirmed()) {
        event->ignore();
        return;
    }
    // A normal end: nothing is left to recover.
    recovery_.Finish();
    QMainWindow::closeEvent(event);
}

bool TForm1::CommitSessionData(bool mayAsk)
{
    document_.FinishStroke();
    tools_->PutDown();
    recovery_.WriteNow();
    sessionEnd_.Decide(SessionEnd::Decision::None);
    if (!document_.HasUnkeptChanges())
        return true;
    if (!mayAsk) {
        sessionEnd_.Decide(SessionEnd::Decision::Unattended);
        return true;
    }
    if (!ExitConfirmed())
        return false;
    sessionEnd_.Decide(SessionEnd::Decision::Confirmed);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (tools_->TakeKey(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void TForm1::ShowNotice(const QString &notice) { noticePanel_->setText(notice); }

void TForm1::AddNotice(const QString &notice)
{
    const QString shown = noticePanel_->text();
    ShowNotice(shown.isEmpty() ? notice : shown + QLatin1Char(' ') + notice);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (FileActions::CanOpenDropped(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    files_.OpenDropped(event->mimeData(), event->modifiers());
    event->acceptProposedAction();
}

void TForm1::Beenden1Click() { ExitWithConfirmation(); }

void TForm1::ExitWithConfirmation()
{
    if (ExitConfirmed()) {
        exitConfirmed_ = true;
        close();
    }
}

bool TForm1::ExitConfirmed()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Bestätigung"),
                         QStringLiteral("Wollen Sie wirklich beenden?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("ExitQuestion"));
    question.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    question.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    return question.exec() == QMessageBox::Yes;
}
