// Line-wise replacement of the text box's content.
#include "widgets/TextBoxWriter.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view LineBreak = "\r\n";
// Up to this many changed lines are replaced one by one; more are quicker to replace all at once.
constexpr std::size_t MostLinesReplacedSingly = 32;

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(LineBreak, start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + LineBreak.size();
    }
}

QString Joined(const std::vector<std::string_view> &lines, std::size_t first, std::size_t end)
{
    QString text;
    for (std::size_t line = first; line < end; ++line) {
        if (line > first)
            text += QLatin1Char('\n');
        text += QLatin1String(lines[line].data(), static_cast<qsizetype>(lines[line].size()));
    }
    return text;
}

int StartOfLine(QTextDocument *document, std::size_t line)
{
    return document->findBlockByNumber(static_cast<int>(line)).position();
}

// The position after the line's last character, before its line break.
int EndOfLine(QTextDocument *document, std::size_t line)
{
    const QTextBlock block = document->findBlockByNumber(static_cast<int>(line));
    return block.position() + block.length() - 1;
}

} // namespace

void TextBoxWriter::Write(const std::string &text)
{
    QScrollBar *scrollBar = box_->verticalScrollBar();
    const int scrollPosition = scrollBar->value();
    QTextDocument *document = box_->document();
    const bool untouched = document->revision() == writtenRevision_;
    if (wholeReplace_ || !untouched)
        ReplaceWhole(text);
    else if (!ReplaceChangedLines(text))
        return;
    written_ = text;
    writtenRevision_ = document->revision();
    scrollBar->setValue(scrollPosition);
}

void TextBoxWriter::ReplaceWhole(const std::string &text)
{
    QString lines = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box_->document()->setPlainText(lines);
}

bool TextBoxWriter::ReplaceChangedLines(const std::string &text)
{
    const std::vector<std::string_view> before = SplitLines(written_);
    const std::vector<std::string_view> after = SplitLines(text);
    // Lines equal at both ends stay; the part between them is replaced.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    if (head == before.size() && head == after.size())
        return false;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t beforeEnd = before.size() - tail;
    const std::size_t afterEnd = after.size() - tail;
    if (std::max(beforeEnd, afterEnd) - head > MostLinesReplacedSingly) {
        ReplaceWhole(text);
        return true;
    }

    QTextDocument *document = box_->document();
    // Programmatic changes leave nothing to undo, as a whole replacement would.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(head < before.size() ? StartOfLine(document, head) : 0);
    if (head < beforeEnd && head < afterEnd) {
        cursor.setPosition(EndOfLine(document, beforeEnd - 1), QTextCursor::KeepAnchor);
        cursor.insertText(Joined(after, head, afterEnd));
    } else if (head < afterEnd) {
        // Only new lines: in front of the kept tail, or after the last line.
        if (head < before.size()) {
            cursor.insertText(Joined(after, head, afterEnd) + QLatin1Char('\n'));
        } else {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(QLatin1Char('\n') + Joined(after, head, afterEnd));
        }
    } else {
        // Only lines to drop: up to the kept tail, or from the end of the kept head.
        if (beforeEnd < before.size()) {
            cursor.setPosition(StartOfLine(document, beforeEnd), QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(EndOfLine(document, head - 1));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    return true;
}
