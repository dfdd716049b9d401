// The data output window, where the generated text reaches the user.
#pragma once

#include <QWidget>

#include <string>

class QPlainTextEdit;

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    // Replaces the whole content of the text box, user edits included.
    void SetDataText(const std::string &text);

private:
    QPlainTextEdit *Memo1 = nullptr;
};
