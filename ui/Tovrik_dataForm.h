// The data output window, where the generated text reaches the user.
#pragma once

#include "TextBoxWriter.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QPlainTextEdit;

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

private:
    QPlainTextEdit *Memo1 = nullptr;
    std::unique_ptr<TextBoxWriter> writer_;
};
