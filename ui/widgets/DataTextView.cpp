// The output text box: the lines on screen laid out from the document's text as they are painted, a
// selection's text made when it is copied, and typing kept apart from the lines until the next show.
#include "widgets/DataTextView.h"

#include "io/DataLinesClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QColor MarkColour(255, 244, 178); // pale yellow: readable under black text
// Around the text inside the box, as a text document keeps it.
constexpr int Margin = 4;

} // namespace

// The vertical scroll bar counts lines rather than pixels: its value is read back as the index of
// the first shown line, and a step of one moves by one line. The horizontal bar is off because
// every line wraps at the viewport's width.
DataTextView::DataTextView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

DataTextView::~DataTextView() = default;

// The undo and redo lists are emptied along with the typing, since their states hold text of the
// old lines. The kept layouts go too, because they were made from the old text.
void DataTextView::Show(FramesTextLines lines)
{
    text_ = TypedText(std::move(lines));
    ForgetLayouts();
    undone_.clear();
    redone_.clear();
    // The reader's cursor and selection stay where they were, as far as the new lines reach.
    const auto clamp = [this](Place place) {
        const int line = std::clamp(place.line, 0, std::max(0, LineCount() - 1));
        return LineCount() == 0 ? Place{} : Place{line, std::min(place.character, text_.LastCharacter(line))};
    };
    cursor_ = clamp(cursor_);
    anchor_ = clamp(anchor_);
    // A mark past the new last line cannot be painted, so it turns into -1, meaning no mark.
    if (markedLine_ >= LineCount())
        markedLine_ = -1;
    AdjustScrollBar();
    viewport()->update();
}

// The lines on screen are collected before their layouts are dropped, so each old height can be
// compared with the height of the line laid out anew.
void DataTextView::LinesChanged(int first, int last)
{
    // Only the changed lines on screen are laid out and painted again, unless one now takes another
    // number of rows and moves the lines below it.
    const std::vector<ShownLine> before = ShownLines();
    // The map is ordered by line, so lower_bound finds the first kept layout at or after first,
    // and the walk stops at the first key past last.
    for (auto kept = layouts_.lower_bound(first); kept != layouts_.end() && kept->first <= last;)
        kept = layouts_.erase(kept);
    for (const ShownLine &shown : before) {
        if (shown.line < first || shown.line > last)
            continue;
        // A changed line that now wraps into a different number of rows shifts every line below
        // it, so the whole viewport is repainted. Otherwise only the line's own strip is.
        if (LayOut(shown.line)->boundingRect().height() != shown.layout->boundingRect().height()) {
            viewport()->update();
            return;
        }
        viewport()->update(LineRect(shown.line));
    }
}

// The viewport's width less the margin on both sides, and never below 1, so the layout gets a
// positive width even when the box is squeezed to nothing. Example: a width of 200 gives 192.
int DataTextView::TextWidth() const { return std::max(1, viewport()->width() - 2 * Margin); }

void DataTextView::ForgetLayouts() { layouts_.clear(); }

// The cache is mutable, so layouts can be made inside const methods such as painting and hit
// testing.
std::shared_ptr<QTextLayout> DataTextView::LayOut(int line) const
{
    const auto kept = layouts_.find(line);
    if (kept != layouts_.end())
        return kept->second;
    // Only the lines about the screen are kept.
    if (layouts_.size() > 256)
        layouts_.clear();
    QString text = text_.TextOf(line);
    // Line breaks inside one line's text become Unicode line separators, which QTextLayout breaks
    // at within a single paragraph. PaintedText turns them back.
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    auto layout = std::make_shared<QTextLayout>(text, font());
    QTextOption option;
    // Breaking anywhere when a word has no space keeps every row inside TextWidth, which matters
    // because there is no horizontal scroll bar.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal height = 0;
    // Rows are stacked by adding up their heights, giving each row its y. The loop ends when
    // createLine returns an invalid line, which means all of the text has been placed.
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(TextWidth());
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout->endLayout();
    layouts_[line] = layout;
    return layout;
}

int DataTextView::FirstShownLine() const
{
    // The bar's value is taken as a line index, clamped to the lines that exist, and to 0 when
    // there are none.
    const int first = std::clamp(verticalScrollBar()->value(), 0, std::max(0, LineCount() - 1));
    if (!text_.IsRemoved(first))
        return first;
    // Within a run of lines that went: the line after it, or before it at the end.
    const int after = text_.NextShown(first, 1);
    return after >= 0 ? after : text_.NextShown(first, -1);
}

std::vector<DataTextView::ShownLine> DataTextView::ShownLines() const
{
    std::vector<ShownLine> shown;
    if (LineCount() == 0)
        return shown;
    int top = Margin;
    for (int line = FirstShownLine(); line >= 0 && top < viewport()->height();
         line = text_.NextShown(line, 1)) {
        ShownLine laid{line, top, LayOut(line)};
        // Rounding up here, in HeightOf and in LineRect keeps the tops and the rectangles in step,
        // and leaves no fractional gaps.
        top += static_cast<int>(std::ceil(laid.layout->boundingRect().height()));
        shown.push_back(std::move(laid));
    }
    return shown;
}

int DataTextView::HeightOf(int line) const
{
    return static_cast<int>(std::ceil(LayOut(line)->boundingRect().height()));
}

int DataTextView::TopShowing(int line, int below) const
{
    // Up from the line, as long as the lines above fit into the room above it.
    int room = viewport()->height() - 2 * Margin - below;
    int top = line;
    for (int above = text_.NextShown(line, -1); above >= 0; above = text_.NextShown(above, -1)) {
        room -= HeightOf(above);
        if (room < 0)
            break;
        top = above;
    }
    return top;
}

void DataTextView::AdjustScrollBar()
{
    // Hidden, the box has no size of its own yet: the lines are laid out once it is shown, so that
    // the window shows up without waiting for them.
    if (!isVisible())
        return;
    QScrollBar *bar = verticalScrollBar();
    if (LineCount() == 0) {
        bar->setRange(0, 0);
        return;
    }
    // The last line may stand at the bottom of the box, no further up; a page is the lines shown.
    int last = text_.IsRemoved(LineCount() - 1) ? text_.NextShown(LineCount() - 1, -1) : LineCount() - 1;
    last = std::max(last, 0);
    // The maximum is the top line that brings the last line exactly to the bottom, so scrolling
    // can never leave empty space under the text.
    bar->setRange(0, TopShowing(last, HeightOf(last)));
    AdjustPage();
}

void DataTextView::AdjustPage()
{
    int shown = 0;
    for (const ShownLine &line : ShownLines())
        shown += line.top + HeightOf(line.line) <= viewport()->height() - Margin;
    // At least 1, so page keys and clicks on the bar always move.
    verticalScrollBar()->setPageStep(std::max(1, shown));
}

void DataTextView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    // The cursor is drawn only while the box has focus and the blink is in its visible half.
    const bool cursorShown = hasFocus() && cursorShown_;
    for (const ShownLine &shown : ShownLines()) {
        const QRectF bounds = shown.layout->boundingRect();
        const int height = static_cast<int>(std::ceil(bounds.height()));
        // Lines outside the region being repainted are skipped, so a repaint limited to one line's
        // rectangle draws only that line.
        if (!event->region().intersects(QRect(0, shown.top, viewport()->width(), height)))
            continue;
        // The mark is filled first, so the selection and the text draw over it.
        if (shown.line == markedLine_)
            painter.fillRect(QRect(0, shown.top, viewport()->width(), height), MarkColour);
        QVector<QTextLayout::FormatRange> selections;
        if (from != to && shown.line >= from.line && shown.line <= to.line) {
            const int start = shown.line == from.line ? from.character : 0;
            // On lines wholly inside the selection, the range runs one past the text's end, so all
            // of the line's text is highlighted.
            const int end = shown.line == to.line ? to.character : shown.layout->text().size() + 1;
            QTextLayout::FormatRange selected;
            selected.start = start;
            selected.length = end - start;
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.push_back(selected);
        }
        const QPointF at(Margin, shown.top);
        painter.setPen(palette().color(QPalette::Text));
        shown.layout->draw(&painter, at, selections);
        if (cursorShown && shown.line == cursor_.line)
            shown.layout->drawCursor(&painter, at, cursor_.character);
    }
}

void DataTextView::showEvent(QShowEvent *event)
{
    // AdjustScrollBar does nothing while the box is hidden, so the range is first worked out here,
    // once the box has its size.
    QAbstractScrollArea::showEvent(event);
    AdjustScrollBar();
}

void DataTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width wraps the lines differently, which makes every kept layout and the scroll range
    // out of date.
    ForgetLayouts();
    AdjustScrollBar();
}

// The scroll offsets are ignored, because painting works out everything from the bar's value.
// Other lines are now on screen, with other heights, so the page step is counted again.
void DataTextView::scrollContentsBy(int, int)
{
    AdjustPage();
    viewport()->update();
}

QRect DataTextView::LineRect(int line) const
{
    // The rectangle spans the whole viewport width, margins included, so the mark fill and partial
    // repaints cover the full strip.
    for (const ShownLine &shown : ShownLines())
        if (shown.line == line)
            return QRect(0, shown.top, viewport()->width(),
                         static_cast<int>(std::ceil(shown.layout->boundingRect().height())));
    return {};
}

QString DataTextView::PaintedText(int line) const
{
    for (const ShownLine &shown : ShownLines())
        if (shown.line == line)
            return shown.layout->text().replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return {};
}

DataTextView::Place DataTextView::PlaceAt(QPoint point) const
{
    const std::vector<ShownLine> shown = ShownLines();
    if (shown.empty())
        return {};
    // A point in the top margin maps to the start of the first line shown.
    if (point.y() < shown.front().top)
        return {shown.front().line, 0};
    for (const ShownLine &laid : shown) {
        const QTextLayout &layout = *laid.layout;
        for (int row = 0; row < layout.lineCount(); ++row) {
            const QTextLine line = layout.lineAt(row);
            // The first row whose bottom lies below the point wins. The x is shifted by the margin
            // into the layout's own coordinates.
            if (point.y() < laid.top + line.y() + line.height())
                return {laid.line, line.xToCursor(point.x() - Margin)};
        }
    }
    // A point below all the text maps to the end of the last line shown.
    return {shown.back().line, text_.LastCharacter(shown.back().line)};
}

void DataTextView::SetCursor(Place cursor, bool keepAnchor)
{
    cursor.line = std::clamp(cursor.line, 0, std::max(0, LineCount() - 1));
    if (text_.IsRemoved(cursor.line))
        cursor.line = std::max(0, text_.NextShown(cursor.line, -1));
    cursor.character = std::clamp(cursor.character, 0, text_.LastCharacter(cursor.line));
    cursor_ = cursor;
    // With keepAnchor, as for Shift and for pointer drags, the anchor stays put and the selection
    // grows. Otherwise the selection collapses onto the cursor.
    if (!keepAnchor)
        anchor_ = cursor;
    // The cursor is shown at once after a move, even in the middle of the blink's hidden half.
    cursorShown_ = true;
    EnsureVisible(cursor_.line, false);
    viewport()->update();
}

void DataTextView::SelectAll()
{
    if (LineCount() == 0)
        return;
    // The selection runs from the start of the first shown line to the end of the last one, which
    // skips removed lines at either end.
    anchor_ = {text_.FirstShown(), 0};
    cursor_ = {text_.LastShown(), text_.LastCharacter(text_.LastShown())};
    viewport()->update();
}

void DataTextView::EnsureVisible(int line, bool middle)
{
    const QRect shown = LineRect(line);
    // A line already fully above the bottom margin is left where it is, and nothing scrolls.
    if (!shown.isEmpty() && shown.bottom() <= viewport()->height() - Margin)
        return;
    QScrollBar *bar = verticalScrollBar();
    if (middle)
        bar->setValue(TopShowing(line, (viewport()->height() - 2 * Margin + HeightOf(line)) / 2));
    else if (line < FirstShownLine())
        bar->setValue(line);
    else
        bar->setValue(TopShowing(line, HeightOf(line)));
}

void DataTextView::MarkLine(int line)
{
    // Any line out of range becomes -1, which removes the mark. Marking the same line again
    // repaints nothing.
    line = line >= 0 && line < LineCount() ? line : -1;
    if (line == markedLine_)
        return;
    // The old rectangle is taken before any scrolling, while it still matches what is on screen.
    const QRect before = markedLine_ >= 0 ? LineRect(markedLine_) : QRect();
    markedLine_ = line;
    const int first = FirstShownLine();
    if (line >= 0)
        EnsureVisible(line, true);
    // If EnsureVisible scrolled, everything moved, so the whole viewport is repainted instead of
    // only the two strips.
    if (FirstShownLine() != first) {
        viewport()->update();
        return;
    }
    viewport()->update(before);
    if (line >= 0)
        viewport()->update(LineRect(line));
}

void DataTextView::Copy() const
{
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    // With no selection the clipboard is left as it was.
    if (from == to)
        return;
    // The text kept as it is now: a long one is written only when a program asks for it.
    CopyTextWhenAsked(text_.RoughSize(from.line, to.line), [kept = text_.Kept(), from, to](const auto &sink) {
        kept.WriteBetween(from, to, sink);
    });
}

void DataTextView::CopyWhole() const
{
    // No selection is needed here. With no lines, the range passed is 0 to -1.
    CopyTextWhenAsked(text_.RoughSize(0, LineCount() - 1),
                      [kept = text_.Kept()](const auto &sink) { kept.WriteWhole(false, sink); });
}

void DataTextView::Remember()
{
    // The whole text and both places are saved before each change. A new change empties redo,
    // because those states follow from text that no longer applies.
    undone_.push_back({text_, cursor_, anchor_});
    redone_.clear();
}

void DataTextView::Type(const QString &text)
{
    Remember();
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    // A selection over several lines is replaced by text that starts on from's line.
    text_.Replace(from, to, text);
    ForgetLayouts();
    // The cursor stays on from's line and moves past every typed character, with '\n' counted as
    // one, because typed breaks are kept inside that line's text. Example: typing "ab" at {3,5}
    // gives {3,7}.
    cursor_ = anchor_ = {from.line, from.character + static_cast<int>(text.size())};
    cursorShown_ = true;
    AdjustScrollBar();
    EnsureVisible(cursor_.line, false);
    viewport()->update();
}

void DataTextView::DeleteSelection()
{
    // Empty text replaces the selection as a single undo step. With no selection nothing happens
    // and nothing is saved for undo.
    if (anchor_ != cursor_)
        Type({});
}

void DataTextView::Cut()
{
    Copy();
    DeleteSelection();
}

void DataTextView::Paste()
{
    QString text = QGuiApplication::clipboard()->text();
    // CR LF becomes a single '\n', so each pasted break counts as one character in the text and in
    // the cursor's position.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty clipboard types nothing and adds no undo step.
    if (!text.isEmpty())
        Type(text);
}

void DataTextView::Restore(std::vector<TypingState> &from, std::vector<TypingState> &to)
{
    if (from.empty())
        return;
    // The current state goes onto the other list first, so undo and redo each give back what the
    // other took.
    to.push_back({text_, cursor_, anchor_});
    text_ = std::move(from.back().text);
    cursor_ = from.back().cursor;
    anchor_ = from.back().anchor;
    from.pop_back();
    ForgetLayouts();
    AdjustScrollBar();
    viewport()->update();
}

void DataTextView::UndoTyping() { Restore(undone_, redone_); }

void DataTextView::RedoTyping() { Restore(redone_, undone_); }

DataTextView::Place DataTextView::Moved(const QKeyEvent *event) const
{
    const bool byWord = event->modifiers().testFlag(Qt::ControlModifier);
    // The cursor's own row, used by Home and End.
    const std::shared_ptr<QTextLayout> layout = LayOut(cursor_.line);
    const QTextLine row = layout->lineForTextPosition(cursor_.character);
    // A row away, over the line's own rows first; the cursor keeps its x.
    const auto rowAway = [this](Place from, int x, int direction) {
        const std::shared_ptr<QTextLayout> laid = LayOut(from.line);
        const int at = laid->lineForTextPosition(from.character).lineNumber() + direction;
        // The move stays within the line's own rows first. Only from its first or last row does it
        // go to the neighbouring shown line, at that line's last or first row.
        if (at >= 0 && at < laid->lineCount())
            return Place{from.line, laid->lineAt(at).xToCursor(x)};
        const int next = text_.NextShown(from.line, direction);
        // At the first or last shown line the place stays unchanged.
        if (next < 0)
            return from;
        const std::shared_ptr<QTextLayout> other = LayOut(next);
        return Place{next, other->lineAt(direction > 0 ? 0 : other->lineCount() - 1).xToCursor(x)};
    };
    // keyPressEvent sets wantedX_ before calling this for vertical keys, so x holds the column to
    // keep.
    const int x = wantedX_;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int direction = event->key() == Qt::Key_Left ? -1 : 1;
        const QTextLayout::CursorMode mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
        const int moved = direction < 0 ? layout->previousCursorPosition(cursor_.character, mode)
                                        : layout->nextCursorPosition(cursor_.character, mode);
        // The layout's steps follow character or word boundaries. Only when no step was possible,
        // at the line's start or end, does the cursor cross to the neighbouring shown line.
        if (moved != cursor_.character)
            return {cursor_.line, moved};
        const int next = text_.NextShown(cursor_.line, direction);
        if (next < 0)
            return cursor_;
        return {next, direction < 0 ? text_.LastCharacter(next) : 0};
    }
    case Qt::Key_Up:
        return rowAway(cursor_, x, -1);
    case Qt::Key_Down:
        return rowAway(cursor_, x, 1);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        Place at = cursor_;
        // A page moves the cursor by as many rows as the page step counts lines, which is the
        // number of lines fully shown.
        for (int step = 0; step < verticalScrollBar()->pageStep(); ++step)
            at = rowAway(at, x, event->key() == Qt::Key_PageUp ? -1 : 1);
        return at;
    }
    case Qt::Key_Home:
        // With Ctrl, Home goes to the start of the first shown line. Without it, Home goes to the
        // start of the cursor's row, not of the whole line.
        return byWord ? Place{text_.FirstShown(), 0} : Place{cursor_.line, row.textStart()};
    case Qt::Key_End: {
        if (byWord)
            return {text_.LastShown(), text_.LastCharacter(text_.LastShown())};
        // The end of the row: before the space a wrapped row ends in.
        const int end = row.textStart() + row.textLength();
        const bool wrapped = row.lineNumber() + 1 < layout->lineCount();
        // Example: a wrapped row covering characters 0 to 9 gives a place of 9. The last row of a
        // line gives its full end.
        return {cursor_.line, wrapped ? end - 1 : end};
    }
    default:
        return cursor_;
    }
}

void DataTextView::keyPressEvent(QKeyEvent *event)
{
    // With no lines, every key goes to the scroll area.
    if (LineCount() == 0)
        return QAbstractScrollArea::keyPressEvent(event);
    // Standard sequences are checked before the key switch, so Ctrl+C and the like are never typed
    // as letters.
    if (event == QKeySequence::SelectAll)
        return SelectAll();
    if (event == QKeySequence::Copy)
        return Copy();
    if (event == QKeySequence::Cut)
        return Cut();
    if (event == QKeySequence::Paste)
        return Paste();
    if (event == QKeySequence::Undo)
        return UndoTyping();
    if (event == QKeySequence::Redo)
        return RedoTyping();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                              event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        // The x is taken only at the first vertical move of a run and kept while vertical moves go
        // on, so passing through a short line does not lose the column.
        if (vertical && wantedX_ < 0) {
            const std::shared_ptr<QTextLayout> layout = LayOut(cursor_.line);
            wantedX_ =
                static_cast<int>(layout->lineForTextPosition(cursor_.character).cursorToX(cursor_.character));
        }
        const Place moved = Moved(event);
        // Any sideways move ends the run, and the next vertical move takes a new x.
        if (!vertical)
            wantedX_ = -1;
        SetCursor(moved, event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    case Qt::Key_Backspace:
        // With no selection, Backspace first selects the character before the cursor, or the join
        // with the previous shown line, and then deletes it as typing. At the very start nothing
        // is selected, and nothing happens.
        if (anchor_ == cursor_) {
            const int before = text_.NextShown(cursor_.line, -1);
            if (cursor_.character > 0)
                anchor_ = {cursor_.line, cursor_.character - 1};
            else if (before >= 0)
                anchor_ = {before, text_.LastCharacter(before)};
        }
        DeleteSelection();
        return;
    case Qt::Key_Delete:
        if (anchor_ == cursor_) {
            const int after = text_.NextShown(cursor_.line, 1);
            // Delete selects the character after the cursor, or at a line's end the join with the
            // next shown line.
            if (cursor_.character < text_.LastCharacter(cursor_.line))
                anchor_ = {cursor_.line, cursor_.character + 1};
            else if (after >= 0)
                anchor_ = {after, 0};
        }
        DeleteSelection();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Type(QStringLiteral("\n"));
        return;
    case Qt::Key_Tab:
        Type(QStringLiteral("\t"));
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Printable text typed without Ctrl or Alt becomes typing, and it ends any vertical run.
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        wantedX_ = -1;
        Type(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool DataTextView::event(QEvent *event)
{
    // Tab is typed, as into any text box, rather than moving on to the next control.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    // The box's own keys are not taken by shortcuts of the window around it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::Cut || key == QKeySequence::Paste ||
            key == QKeySequence::SelectAll || key == QKeySequence::Undo || key == QKeySequence::Redo ||
            (!key->text().isEmpty() &&
             !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))) {
            // Accepting the override sends the key to keyPressEvent instead of to a matching
            // shortcut of the window.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void DataTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // LayOut uses the widget's font, so a new font changes row heights and makes every kept layout
    // and the range out of date.
    if (event->type() == QEvent::FontChange) {
        ForgetLayouts();
        AdjustScrollBar();
    }
}

void DataTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    // selecting_ marks that a drag began in the box. Moves only extend the selection while it is
    // set.
    selecting_ = true;
    wantedX_ = -1;
    SetCursor(PlaceAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void DataTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton))
        return;
    lastPointer_ = event->position().toPoint();
    // Beyond the box's edge the text scrolls on while the button is held.
    if (lastPointer_.y() < 0 || lastPointer_.y() > viewport()->height())
        autoScroll_.start(50, this);
    else
        autoScroll_.stop();
    SetCursor(PlaceAt(lastPointer_), true);
}

void DataTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    selecting_ = false;
    autoScroll_.stop();
    // The line under the release point is reported, after a drag as well as after a click.
    if (LineCount() > 0)
        emit LineClicked(PlaceAt(event->position().toPoint()).line);
}

void DataTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || LineCount() == 0)
        return;
    // The word under the pointer: what stands between spaces and commas.
    const Place at = PlaceAt(event->position().toPoint());
    const QString text = text_.TextOf(at.line);
    // '\n' counts as a space, so typed line breaks also end a word. Example: in "12, abc def" with
    // the pointer at 5, start goes back to 4 and end goes on to 7, which selects "abc".
    const auto inWord = [&text](int i) {
        return i >= 0 && i < text.size() && !text.at(i).isSpace() && text.at(i) != QLatin1Char(',');
    };
    int start = at.character;
    while (inWord(start - 1))
        --start;
    int end = at.character;
    while (inWord(end))
        ++end;
    anchor_ = {at.line, start};
    cursor_ = {at.line, end};
    viewport()->update();
}

QMenu *DataTextView::CreateContextMenu(QWidget *parent)
{
    // The menu belongs to the parent passed in. The enabled states are fixed when it is made.
    auto *menu = new QMenu(parent);
    const bool selection = anchor_ != cursor_;
    const auto add = [this, menu](const QString &caption, QKeySequence::StandardKey key, bool enabled,
                                  void (DataTextView::*act)()) {
        // The native shortcut text after a tab is shown by the menu in its own column.
        QAction *action = menu->addAction(caption + QLatin1Char('\t') +
                                          QKeySequence(key).toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
    };
    add(QStringLiteral("&Rückgängig"), QKeySequence::Undo, !undone_.empty(), &DataTextView::UndoTyping);
    add(QStringLiteral("Wiede&rherstellen"), QKeySequence::Redo, !redone_.empty(), &DataTextView::RedoTyping);
    menu->addSeparator();
    add(QStringLiteral("&Ausschneiden"), QKeySequence::Cut, selection, &DataTextView::Cut);
    QAction *copy = menu->addAction(QStringLiteral("&Kopieren\t") +
                                    QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(selection);
    // Copy is connected through a lambda because it is const, and the add helper takes only a
    // pointer to a non-const member.
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    add(QStringLiteral("&Einfügen"), QKeySequence::Paste,
        QGuiApplication::clipboard()->mimeData() != nullptr &&
            QGuiApplication::clipboard()->mimeData()->hasText(),
        &DataTextView::Paste);
    QAction *erase = menu->addAction(QStringLiteral("Löschen"));
    erase->setEnabled(selection);
    connect(erase, &QAction::triggered, this, &DataTextView::DeleteSelection);
    menu->addSeparator();
    add(QStringLiteral("Alles auswählen"), QKeySequence::SelectAll, LineCount() > 0,
        &DataTextView::SelectAll);
    return menu;
}

void DataTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu(this);
    // The menu deletes itself once closed. popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DataTextView::inputMethodEvent(QInputMethodEvent *event)
{
    // Characters composed of several keys (^ and e) come as one.
    if (!event->commitString().isEmpty())
        Type(event->commitString());
    event->accept();
}

QVariant DataTextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // A one-pixel-wide rectangle at the cursor's row, with the same x and row the painter uses, so
    // an input method can place its window next to the cursor. When the cursor's line is off
    // screen, the base class answers.
    if (query == Qt::ImCursorRectangle) {
        const QRect line = LineRect(cursor_.line);
        if (!line.isEmpty()) {
            const QTextLine row = LayOut(cursor_.line)->lineForTextPosition(cursor_.character);
            return QRect(Margin + static_cast<int>(row.cursorToX(cursor_.character)),
                         line.top() + static_cast<int>(row.y()), 1, static_cast<int>(row.height()));
        }
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void DataTextView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // Each tick flips the cursor, so half the flash time gives one full blink per flash time, for
    // example a flip every 500 ms for 1000. A flash time of 0 leaves the cursor steadily shown.
    if (flash > 0)
        blink_.start(flash / 2, this);
    cursorShown_ = true;
    viewport()->update();
}

void DataTextView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // The repaint hides the cursor, since painting draws it only while the box has focus.
    viewport()->update();
}

void DataTextView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == blink_.timerId()) {
        cursorShown_ = !cursorShown_;
        // A blink repaints only the cursor's line.
        viewport()->update(LineRect(cursor_.line));
        return;
    }
    if (event->timerId() == autoScroll_.timerId()) {
        QScrollBar *bar = verticalScrollBar();
        // One line per tick, towards the side the pointer left by. PlaceAt then maps the outside
        // pointer onto the first or last line shown, so the selection follows the scrolling.
        bar->setValue(bar->value() + (lastPointer_.y() < 0 ? -1 : 1));
        SetCursor(PlaceAt(lastPointer_), true);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}
