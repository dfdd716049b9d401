// The output window's text box: a plain text box that is written line by line, can light up one line
// for the cell under the pointer, and tells which line the user clicked into.
//
// A text block costs several hundred bytes of its own, and an animation's text has hundreds of
// thousands of lines: a long text therefore keeps several lines to a block, joined by line
// separators, which the box shows and copies as line breaks. A short text keeps a block per line.
#pragma once

#include <QPlainTextEdit>

#include <string>

class DataTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // From this many lines on, a text keeps LinesPerBlock lines to a block.
    static constexpr int LongText = 4096;
    static constexpr int LinesPerBlock = 8;

    explicit DataTextBox(QWidget *parent = nullptr);

    // Makes the box hold exactly the text (lines separated by CR LF), the reader's scroll position
    // kept. Where the box still holds the text written last with as many lines, only the lines that
    // differ are replaced; anything the user changed is overwritten as a whole.
    void Write(const std::string &text);
    // Replaces the lines from the first on (counted from 0) with the given ones (separated by CR LF),
    // each only where it differs. The box must hold the text written last, with those lines.
    void ReplaceLines(int first, const std::string &lines);
    // Whether the box still holds the text written last: the user has not changed it since.
    bool Untouched() const;
    int LineCount() const { return lineCount_; }
    // Replaces the whole text on every write, as the reference for the line-wise way.
    void SetWholeReplace(bool wholeReplace) { wholeReplace_ = wholeReplace; }

    // The line (counted from 0) a cursor stands in, and a cursor at the start of a line, or with
    // the whole line selected.
    int LineOf(const QTextCursor &cursor) const;
    QTextCursor CursorOfLine(int line, bool selectLine = false) const;

    // Lights the line (counted from 0) up with a pale background, scrolling it into view only when
    // it is outside the visible part; -1 takes the mark away. The text, the cursor and the user's
    // selection stay as they are.
    void MarkLine(int line);
    int MarkedLine() const { return markedLine_; }

signals:
    void LineClicked(int line);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void WriteWhole(const std::string &text);
    // Makes the line (counted from 0) read as wanted, replacing only the characters that differ.
    void ReplaceDifference(QTextCursor &cursor, int line, const QString &wanted);
    // Replaces the lines first..first + count - 1 with the text of as many lines, keeping the blocks
    // as they were: after every LinesPerBlock-th line a block ends.
    void ReplaceRange(int first, const std::vector<std::string_view> &lines, std::size_t from,
                      std::size_t count);
    int LinesPerBlockNow() const { return lineCount_ >= LongText ? LinesPerBlock : 1; }
    // Where the line's text starts in the document, and its length.
    int StartOfLine(int line) const;
    int LengthOfLine(int line) const;
    void Remember();
    void PutMark();

    int lineCount_ = 0;
    int writtenRevision_ = -1;
    int markedLine_ = -1;
    bool wholeReplace_ = false;
};
