// The output window's text box: a plain text box that can light up one line for the cell under the
// pointer, and tells which line the user clicked into.
#pragma once

#include <QPlainTextEdit>

class DataTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit DataTextBox(QWidget *parent = nullptr);

    // Lights the line (counted from 0) up with a pale background, scrolling it into view only when
    // it is outside the visible part; -1 takes the mark away. The text, the cursor and the user's
    // selection stay as they are.
    void MarkLine(int line);
    int MarkedLine() const { return markedLine_; }
    // Puts the mark back after the text was replaced under it.
    void RenewMark();

signals:
    void LineClicked(int line);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int markedLine_ = -1;
};
