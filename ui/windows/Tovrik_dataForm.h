// The data output window, where the generated text reaches the user.
#pragma once

#include "widgets/TextBoxWriter.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class DataTextBox;

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    // Makes the text box hold exactly this text, user edits overwritten, its scroll position kept.
    void SetDataText(const std::string &text);
    // The text as the box shows it now, lines separated by LF.
    QString ShownText() const;
    // Replaces the whole text on every update instead of the lines that changed.
    void SetWholeReplace(bool wholeReplace);
    // Lights up the line (counted from 0) that the cell under the pointer is written in; -1 for none.
    void MarkLine(int line);

signals:
    // The user clicked into the line (counted from 0).
    void LineClicked(int line);

private:
    DataTextBox *Memo1 = nullptr;
    std::unique_ptr<TextBoxWriter> writer_;
};
