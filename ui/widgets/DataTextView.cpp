// The output text box: the lines on screen laid out from the document's text as they are painted, a
// selection's text made when it is copied, and typing kept apart from the lines until the next show.
#include "widgets/DataTextView.h"

#include "io/DataLinesClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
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

DataTextView::DataTextView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
}

DataTextView::~DataTextView() = default;

void DataTextView::Show(FramesTextLines lines)
{
    text_ = TypedText(std::move(lines));
    ForgetLayouts();
    undone_.clear();
    redone_.clear();
    const int last = std::max(0, LineCount() - 1);
    const auto clamp = [last](Place place) {
        return place.line > last ? Place{last, 0} : Place{place.line, 0};
    };
    cursor_ = clamp(cursor_);
    anchor_ = clamp(anchor_);
    if (markedLine_ >= LineCount())
        markedLine_ = -1;
    AdjustScrollBar();
    viewport()->update();
}

void DataTextView::LinesChanged(int first, int last)
{
    // Only the changed lines on screen are laid out and painted again, unless one now takes another
    // number of rows and moves the lines below it.
    for (const ShownLine &shown : ShownLines()) {
        if (shown.line < first || shown.line > last)
            continue;
        const qreal before = shown.layout->boundingRect().height();
        layouts_.erase(shown.line);
        if (LayOut(shown.line)->boundingRect().height() != before) {
            viewport()->update();
            return;
        }
        viewport()->update(LineRect(shown.line));
    }
    for (auto kept = layouts_.lower_bound(first); kept != layouts_.end() && kept->first <= last;)
        kept = layouts_.erase(kept);
}

int DataTextView::TextWidth() const { return std::max(1, viewport()->width() - 2 * Margin); }

void DataTextView::ForgetLayouts() { layouts_.clear(); }

std::shared_ptr<QTextLayout> DataTextView::LayOut(int line) const
{
    const auto kept = layouts_.find(line);
    if (kept != layouts_.end())
        return kept->second;
    // Only the lines about the screen are kept.
    if (layouts_.size() > 256)
        layouts_.clear();
    QString text = text_.TextOf(line);
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    auto layout = std::make_shared<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal height = 0;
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
    const int first = std::clamp(verticalScrollBar()->value(), 0, std::max(0, LineCount() - 1));
    return text_.IsRemoved(first) ? text_.NextShown(first, 1) : first;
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
        top += static_cast<int>(std::ceil(laid.layout->boundingRect().height()));
        shown.push_back(std::move(laid));
    }
    return shown;
}

void DataTextView::AdjustScrollBar()
{
    // The last lines may stand at the bottom of the box, no further up.
    int fitting = 0;
    int room = viewport()->height() - 2 * Margin;
    for (int line = LineCount() - 1; line >= 0; line = text_.NextShown(line, -1)) {
        if (text_.IsRemoved(line))
            continue;
        room -= static_cast<int>(std::ceil(LayOut(line)->boundingRect().height()));
        if (room < 0)
            break;
        ++fitting;
    }
    const int lineHeight = std::max(1, fontMetrics().lineSpacing());
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(std::max(1, (viewport()->height() - 2 * Margin) / lineHeight));
    bar->setRange(0, std::max(0, LineCount() - std::max(1, fitting)));
}

void DataTextView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    const bool cursorShown = hasFocus() && cursorShown_;
    for (const ShownLine &shown : ShownLines()) {
        const QRectF bounds = shown.layout->boundingRect();
        const int height = static_cast<int>(std::ceil(bounds.height()));
        if (!event->region().intersects(QRect(0, shown.top, viewport()->width(), height)))
            continue;
        if (shown.line == markedLine_)
            painter.fillRect(QRect(0, shown.top, viewport()->width(), height), MarkColour);
        QVector<QTextLayout::FormatRange> selections;
        if (from != to && shown.line >= from.line && shown.line <= to.line) {
            const int start = shown.line == from.line ? from.character : 0;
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

void DataTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    ForgetLayouts();
    AdjustScrollBar();
}

void DataTextView::scrollContentsBy(int, int) { viewport()->update(); }

int DataTextView::LineAt(QPoint point) const
{
    for (const ShownLine &shown : ShownLines())
        if (point.y() >= shown.top &&
            point.y() < shown.top + static_cast<int>(std::ceil(shown.layout->boundingRect().height())))
            return shown.line;
    return -1;
}

QRect DataTextView::LineRect(int line) const
{
    for (const ShownLine &shown : ShownLines())
        if (shown.line == line)
            return QRect(0, shown.top, viewport()->width(),
                         static_cast<int>(std::ceil(shown.layout->boundingRect().height())));
    return {};
}

DataTextView::Place DataTextView::PlaceAt(QPoint point) const
{
    const std::vector<ShownLine> shown = ShownLines();
    if (shown.empty())
        return {};
    if (point.y() < shown.front().top)
        return {shown.front().line, 0};
    for (const ShownLine &laid : shown) {
        const QTextLayout &layout = *laid.layout;
        for (int row = 0; row < layout.lineCount(); ++row) {
            const QTextLine line = layout.lineAt(row);
            if (point.y() < laid.top + line.y() + line.height())
                return {laid.line, line.xToCursor(point.x() - Margin)};
        }
    }
    return {shown.back().line, text_.LastCharacter(shown.back().line)};
}

void DataTextView::SetCursor(Place cursor, bool keepAnchor)
{
    cursor.line = std::clamp(cursor.line, 0, std::max(0, LineCount() - 1));
    if (text_.IsRemoved(cursor.line))
        cursor.line = std::max(0, text_.NextShown(cursor.line, -1));
    cursor.character = std::clamp(cursor.character, 0, text_.LastCharacter(cursor.line));
    cursor_ = cursor;
    if (!keepAnchor)
        anchor_ = cursor;
    cursorShown_ = true;
    EnsureVisible(cursor_.line, false);
    viewport()->update();
}

void DataTextView::SelectAll()
{
    if (LineCount() == 0)
        return;
    anchor_ = {0, 0};
    int last = LineCount() - 1;
    if (text_.IsRemoved(last))
        last = std::max(0, text_.NextShown(last, -1));
    cursor_ = {last, text_.LastCharacter(last)};
    viewport()->update();
}

void DataTextView::EnsureVisible(int line, bool middle)
{
    const QRect shown = LineRect(line);
    if (!shown.isEmpty() && shown.bottom() <= viewport()->height())
        return;
    QScrollBar *bar = verticalScrollBar();
    if (middle)
        bar->setValue(line - bar->pageStep() / 2);
    else if (line < FirstShownLine())
        bar->setValue(line);
    else
        bar->setValue(line - bar->pageStep() + 1);
}

void DataTextView::MarkLine(int line)
{
    line = line >= 0 && line < LineCount() ? line : -1;
    if (line == markedLine_)
        return;
    const QRect before = markedLine_ >= 0 ? LineRect(markedLine_) : QRect();
    markedLine_ = line;
    const int first = FirstShownLine();
    if (line >= 0)
        EnsureVisible(line, true);
    if (FirstShownLine() != first) {
        viewport()->update();
        return;
    }
    viewport()->update(before);
    if (line >= 0)
        viewport()->update(LineRect(line));
}

std::string DataTextView::SelectedText() const
{
    return text_.Between(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

void DataTextView::Copy() const
{
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    if (from == to)
        return;
    // The text kept as it is now: a long one is written only when a program asks for it.
    CopyTextWhenAsked(text_.RoughSize(from.line, to.line), [kept = text_.Kept(), from, to](const auto &sink) {
        kept.WriteBetween(from, to, sink);
    });
}

void DataTextView::CopyWhole() const
{
    CopyTextWhenAsked(text_.RoughSize(0, LineCount() - 1),
                      [kept = text_.Kept()](const auto &sink) { kept.WriteWhole(false, sink); });
}

void DataTextView::Remember()
{
    undone_.push_back({text_, cursor_, anchor_});
    redone_.clear();
}

void DataTextView::Type(const QString &text)
{
    Remember();
    const Place from = std::min(anchor_, cursor_);
    const Place to = std::max(anchor_, cursor_);
    text_.Replace(from, to, text);
    ForgetLayouts();
    cursor_ = anchor_ = {from.line, from.character + static_cast<int>(text.size())};
    cursorShown_ = true;
    AdjustScrollBar();
    EnsureVisible(cursor_.line, false);
    viewport()->update();
}

void DataTextView::DeleteSelection()
{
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
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty())
        Type(text);
}

void DataTextView::Restore(std::vector<TypingState> &from, std::vector<TypingState> &to)
{
    if (from.empty())
        return;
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
    const bool word = event->modifiers().testFlag(Qt::ControlModifier);
    const int page = verticalScrollBar()->pageStep();
    const auto lineOn = [this](int line, int steps) {
        for (int direction = steps > 0 ? 1 : -1; steps != 0; steps -= direction) {
            const int next = text_.NextShown(line, direction);
            if (next < 0)
                break;
            line = next;
        }
        return line;
    };
    const auto atX = [this](int line, int x) {
        const std::shared_ptr<QTextLayout> layout = LayOut(line);
        return Place{line, layout->lineAt(0).xToCursor(x)};
    };
    const int x = wantedX_ >= 0
                      ? wantedX_
                      : static_cast<int>(LayOut(cursor_.line)->lineAt(0).cursorToX(cursor_.character));
    switch (event->key()) {
    case Qt::Key_Left:
        if (cursor_.character > 0)
            return {cursor_.line, cursor_.character - 1};
        return text_.NextShown(cursor_.line, -1) >= 0
                   ? Place{text_.NextShown(cursor_.line, -1),
                           text_.LastCharacter(text_.NextShown(cursor_.line, -1))}
                   : cursor_;
    case Qt::Key_Right:
        if (cursor_.character < text_.LastCharacter(cursor_.line))
            return {cursor_.line, cursor_.character + 1};
        return text_.NextShown(cursor_.line, 1) >= 0 ? Place{text_.NextShown(cursor_.line, 1), 0} : cursor_;
    case Qt::Key_Up:
        return atX(lineOn(cursor_.line, -1), x);
    case Qt::Key_Down:
        return atX(lineOn(cursor_.line, 1), x);
    case Qt::Key_PageUp:
        return atX(lineOn(cursor_.line, -page), x);
    case Qt::Key_PageDown:
        return atX(lineOn(cursor_.line, page), x);
    case Qt::Key_Home:
        return word ? Place{text_.IsRemoved(0) ? text_.NextShown(0, 1) : 0, 0} : Place{cursor_.line, 0};
    case Qt::Key_End: {
        if (!word)
            return {cursor_.line, text_.LastCharacter(cursor_.line)};
        const int last =
            text_.IsRemoved(LineCount() - 1) ? text_.NextShown(LineCount() - 1, -1) : LineCount() - 1;
        return {last, text_.LastCharacter(last)};
    }
    default:
        return cursor_;
    }
}

void DataTextView::keyPressEvent(QKeyEvent *event)
{
    if (LineCount() == 0)
        return QAbstractScrollArea::keyPressEvent(event);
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
        if (vertical && wantedX_ < 0)
            wantedX_ = static_cast<int>(LayOut(cursor_.line)->lineAt(0).cursorToX(cursor_.character));
        const Place moved = Moved(event);
        if (!vertical)
            wantedX_ = -1;
        SetCursor(moved, event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    case Qt::Key_Backspace:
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
    default:
        break;
    }
    const QString text = event->text();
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
    // The box's own keys are not taken by shortcuts of the window around it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::Cut || key == QKeySequence::Paste ||
            key == QKeySequence::SelectAll || key == QKeySequence::Undo || key == QKeySequence::Redo ||
            (!key->text().isEmpty() &&
             !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void DataTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ForgetLayouts();
        AdjustScrollBar();
    }
}

void DataTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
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
    auto *menu = new QMenu(parent);
    const bool selection = anchor_ != cursor_;
    const auto add = [this, menu](const QString &caption, QKeySequence::StandardKey key, bool enabled,
                                  void (DataTextView::*act)()) {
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
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    add(QStringLiteral("&Einfügen"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DataTextView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0)
        blink_.start(flash / 2, this);
    cursorShown_ = true;
    viewport()->update();
}

void DataTextView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

void DataTextView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == blink_.timerId()) {
        cursorShown_ = !cursorShown_;
        viewport()->update(LineRect(cursor_.line));
        return;
    }
    if (event->timerId() == autoScroll_.timerId()) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(bar->value() + (lastPointer_.y() < 0 ? -1 : 1));
        SetCursor(PlaceAt(lastPointer_), true);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}
