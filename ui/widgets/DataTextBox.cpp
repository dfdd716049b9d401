// The output text box: lines written, compared and replaced; the line mark and clicks.
#include "widgets/DataTextBox.h"

#include "text/TextSpelling.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <string_view>
#include <vector>

namespace {

const QColor MarkColour(255, 244, 178); // pale yellow: readable under black text
// Up to this many changed lines are replaced one by one; more are quicker to replace as one piece.
constexpr std::size_t MostLinesReplacedSingly = 32;

// Splits at each LineBreak into views into text, so text must outlive the result. An empty text
// still gives one empty line, and a trailing break gives an empty last line: "a", break, "b" gives
// {"a", "b"}, while "a", break gives {"a", ""}.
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

QLatin1String Latin1(std::string_view line)
{
    // A view with no copy and no decoding: each byte of the line stands for one character.
    return QLatin1String(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

DataTextBox::DataTextBox(QWidget *parent) : QPlainTextEdit(parent) {}

bool DataTextBox::Untouched() const { return document()->revision() == writtenRevision_; }

void DataTextBox::Remember() { writtenRevision_ = document()->revision(); }

void DataTextBox::Write(const std::string &text)
{
    // Read before writing, because a new text can move the scroll bar.
    const int scrollPosition = verticalScrollBar()->value();
    const std::vector<std::string_view> lines = SplitLines(text);
    // Line-wise replacing compares line i with line i and never adds or removes lines, so it is
    // taken only for the same count. Ten lines written and eleven now go through WriteWhole.
    if (!wholeReplace_ && Untouched() && static_cast<int>(lines.size()) == lineCount_)
        ReplaceLines(0, text);
    else
        WriteWhole(text);
    verticalScrollBar()->setValue(scrollPosition);
    // A whole new text takes the mark's place with it.
    PutMark();
}

void DataTextBox::WriteWhole(const std::string &text)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    // Set before LinesPerBlockNow, so the new text's length picks the layout. 4096 lines or more
    // give 8 per block, fewer give 1.
    lineCount_ = static_cast<int>(lines.size());
    const int perBlock = LinesPerBlockNow();
    QString whole;
    whole.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line > 0)
            whole +=
                line % static_cast<std::size_t>(perBlock) == 0 ? QChar('\n') : QChar(QChar::LineSeparator);
        whole += Latin1(lines[line]);
    }
    document()->setPlainText(whole);
    // Taken after setPlainText, so Untouched holds until the user edits.
    Remember();
}

void DataTextBox::ReplaceLines(int first, const std::string &text)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    // The lines that differ, read block by block.
    std::vector<std::size_t> changed;
    const int perBlock = LinesPerBlockNow();
    const int end = first + static_cast<int>(lines.size());
    QTextBlock block = document()->findBlockByNumber(first / perBlock);
    for (int line = first - first % perBlock; line < end && block.isValid(); block = block.next()) {
        const QString shown = block.text();
        for (qsizetype start = 0; line < end; ++line) {
            // A line ends at the next separator or at the block's end. Reaching the end counts the
            // line and moves on to the next block.
            qsizetype stop = shown.indexOf(QChar(QChar::LineSeparator), start);
            if (stop < 0)
                stop = shown.size();
            if (line >= first && QStringView(shown).mid(start, stop - start) !=
                                     Latin1(lines[static_cast<std::size_t>(line - first)]))
                changed.push_back(static_cast<std::size_t>(line - first));
            if (stop == shown.size()) {
                ++line;
                break;
            }
            start = stop + 1;
        }
    }
    if (changed.empty())
        return;
    // Programmatic changes leave nothing to undo, as a whole replacement would.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (changed.size() <= MostLinesReplacedSingly) {
        for (std::size_t index : changed)
            ReplaceDifference(cursor, first + static_cast<int>(index), Latin1(lines[index]));
    } else {
        ReplaceRange(first + static_cast<int>(changed.front()), lines, changed.front(),
                     changed.back() - changed.front() + 1);
    }
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
    // Taken after these edits, so the program's own changes do not count as the user's.
    Remember();
}

void DataTextBox::ReplaceDifference(QTextCursor &cursor, int line, const QString &wanted)
{
    const int start = StartOfLine(line);
    const QTextBlock block = document()->findBlock(start);
    const QString shown = block.text().mid(start - block.position(), LengthOfLine(line));
    // Only the characters between the common beginning and end are replaced. A change the text
    // box sees within one block is laid out and repainted alone; one that seems to reach past the
    // block (it counts removed and added characters together) repaints the whole box.
    qsizetype head = 0;
    // The common head is measured first. The tail may only use what is left after the head, so the
    // two never overlap. For "abcb" shown and "abb" wanted, head is 2 and tail is 1, so only "c"
    // is replaced, by nothing.
    while (head < shown.size() && head < wanted.size() && shown[head] == wanted[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shown.size() - head && tail < wanted.size() - head &&
           shown[shown.size() - 1 - tail] == wanted[wanted.size() - 1 - tail])
        ++tail;
    cursor.setPosition(start + static_cast<int>(head));
    cursor.setPosition(start + static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.mid(head, wanted.size() - head - tail));
}

void DataTextBox::ReplaceRange(int first, const std::vector<std::string_view> &lines, std::size_t from,
                               std::size_t count)
{
    const int perBlock = LinesPerBlockNow();
    const int last = first + static_cast<int>(count) - 1;
    QString replacement;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            replacement +=
                (first + static_cast<int>(i)) % perBlock == 0 ? QChar('\n') : QChar(QChar::LineSeparator);
        replacement += Latin1(lines[from + i]);
    }
    QTextCursor cursor(document());
    cursor.setPosition(StartOfLine(first));
    // The selection runs from the start of the first line to the end of the last. The separators
    // between those lines go with it and come back from replacement.
    cursor.setPosition(StartOfLine(last) + LengthOfLine(last), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
}

int DataTextBox::StartOfLine(int line) const
{
    const int perBlock = LinesPerBlockNow();
    const QTextBlock block = document()->findBlockByNumber(line / perBlock);
    // At one line per block, the line starts at the block's start, and the block's text need not
    // be read.
    const QString text = perBlock > 1 ? block.text() : QString();
    qsizetype start = 0;
    for (int skipped = 0; skipped < line % perBlock; ++skipped)
        start = text.indexOf(QChar(QChar::LineSeparator), start) + 1;
    return block.position() + static_cast<int>(start);
}

int DataTextBox::LengthOfLine(int line) const
{
    const int start = StartOfLine(line);
    const QTextBlock block = document()->findBlock(start);
    const QString text = block.text();
    const qsizetype from = start - block.position();
    const qsizetype stop = text.indexOf(QChar(QChar::LineSeparator), from);
    return static_cast<int>((stop < 0 ? text.size() : stop) - from);
}

int DataTextBox::LineOf(const QTextCursor &cursor) const
{
    const QTextBlock block = cursor.block();
    const int perBlock = LinesPerBlockNow();
    if (perBlock == 1)
        return block.blockNumber();
    const QString text = block.text().left(cursor.positionInBlock());
    // The line number is the block's first line plus the separators that stand before the cursor
    // in its block.
    return block.blockNumber() * perBlock + static_cast<int>(text.count(QChar(QChar::LineSeparator)));
}

QTextCursor DataTextBox::CursorOfLine(int line, bool selectLine) const
{
    QTextCursor cursor(document());
    cursor.setPosition(StartOfLine(line));
    if (selectLine)
        cursor.setPosition(cursor.position() + LengthOfLine(line), QTextCursor::KeepAnchor);
    return cursor;
}

void DataTextBox::MarkLine(int line)
{
    // The same line is put again only when its mark has gone missing, so repeated hovering over
    // one line does nothing.
    if (line == markedLine_ && (line < 0 || !extraSelections().isEmpty()))
        return;
    markedLine_ = line >= 0 && line < lineCount_ ? line : -1;
    PutMark();
}

void DataTextBox::PutMark()
{
    // Also checks against the new count after a Write, which can leave the marked line beyond the
    // text.
    if (markedLine_ < 0 || markedLine_ >= lineCount_) {
        markedLine_ = -1;
        setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(MarkColour);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = CursorOfLine(markedLine_);
    setExtraSelections({mark});
    // Only a line out of sight is scrolled to, and then into the middle.
    const QRect shown = cursorRect(mark.cursor);
    if (shown.top() < 0 || shown.bottom() > viewport()->height()) {
        const QTextBlock block = mark.cursor.block();
        const QTextLayout *layout = block.layout();
        // The layout gives the line's visual line within its block, wrapping included. Without a
        // layout, the line's index in its block stands in.
        const int lineInBlock = layout && layout->lineCount() > 0
                                    ? layout->lineForTextPosition(mark.cursor.positionInBlock()).lineNumber()
                                    : markedLine_ % LinesPerBlockNow();
        const int visibleLines = viewport()->height() / std::max(1, fontMetrics().lineSpacing());
        // Half the visible lines are subtracted, so the line lands in the middle of the view. With
        // 20 lines visible and the line at 100, the value becomes 90.
        verticalScrollBar()->setValue(block.firstLineNumber() + lineInBlock - visibleLines / 2);
    }
}

void DataTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs first, so the cursor already stands where the user clicked before its
    // line is reported.
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit LineClicked(LineOf(cursorForPosition(event->position().toPoint())));
}
