// The data output window.
#include "windows/Tovrik_dataForm.h"

#include "widgets/DataTextBox.h"
#include "windows/WindowFrame.h"

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Zarnit - Datenausgabe"));
    MakeFixedWindow(this, QSize(377, 465));
    // Closing the program's main window ends the program, whatever this window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(1034, 128);

    Memo1 = new DataTextBox(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 8, 351, 441);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    writer_ = std::make_unique<TextBoxWriter>(Memo1);
    connect(Memo1, &DataTextBox::LineClicked, this, &TForm4::LineClicked);
}

void TForm4::SetDataText(const std::string &text)
{
    writer_->Write(text);
    // A whole new text takes the mark's place with it.
    if (Memo1->MarkedLine() >= 0)
        Memo1->RenewMark();
}

void TForm4::MarkLine(int line) { Memo1->MarkLine(line); }

QString TForm4::ShownText() const { return Memo1->toPlainText(); }

void TForm4::SetWholeReplace(bool wholeReplace) { writer_->SetWholeReplace(wholeReplace); }
