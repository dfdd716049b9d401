// The output window's text box, whose cost follows the screen: it lays out and paints only the lines
// on screen, made from the document's frames when painted, and makes the text of a selection when
// it is copied. It looks and acts as a plain text box: wrapping at its edge, selection by pointer and
// keys, copying, a line lit for the cell under the pointer, and typing, which holds until the next
// change of the document writes the lines anew.
#pragma once

#include "widgets/TypedText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTextLayout;

class DataTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    using Place = TypedText::Place;

    explicit DataTextView(QWidget *parent = nullptr);
    ~DataTextView() override;

    // Shows the lines; whatever was typed goes, and the reader's scroll position stays.
    void Show(FramesTextLines lines);
    // The lines first..last read otherwise now (their columns' cells changed): repainted where seen.
    void LinesChanged(int first, int last);
    const FramesTextLines &Lines() const { return text_.Lines(); }
    int LineCount() const { return text_.LineCount(); }
    // Whether nothing was typed since the lines were last shown.
    bool Untouched() const { return text_.Untouched(); }

    // The text as the box shows it, typing included, lines joined by CR LF or by LF.
    std::string Text(bool lineFeedsOnly) const { return text_.Whole(lineFeedsOnly); }
    Place Cursor() const { return cursor_; }
    Place Anchor() const { return anchor_; }
    void SetCursor(Place cursor, bool keepAnchor = false);
    void SelectAll();
    // The selection, or the whole text (lines joined by CR LF), onto the clipboard, made when a
    // program asks for it, as it is now.
    void Copy() const;
    void CopyWhole() const;

    // Lights the line up with a pale background, scrolling it into view, into the middle, only when
    // it is outside the visible part; -1 takes the mark away.
    void MarkLine(int line);
    int MarkedLine() const { return markedLine_; }
    // Where the line stands in the viewport; empty when it is not on screen.
    QRect LineRect(int line) const;
    // The text the box paints for the line on screen; empty when it is not on screen.
    QString PaintedText(int line) const;
    // The first line shown.
    int FirstShownLine() const;

    // The box's own menu: undo and redo of typing, cut, copy, paste, delete and select all.
    QMenu *CreateContextMenu(QWidget *parent);

signals:
    void LineClicked(int line);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The text and where the cursor stood, as undoing typing brings them back.
    struct TypingState {
        TypedText text;
        Place cursor;
        Place anchor;
    };
    // A line laid out at the viewport's width, where it stands.
    struct ShownLine {
        int line = 0;
        int top = 0;
        std::shared_ptr<QTextLayout> layout;
    };

    // The line laid out at the box's width, kept while it is on screen and unchanged.
    std::shared_ptr<QTextLayout> LayOut(int line) const;
    // Every layout kept goes: the lines, their text or the width changed.
    void ForgetLayouts();
    // The lines on screen from the first shown, laid out.
    std::vector<ShownLine> ShownLines() const;
    Place PlaceAt(QPoint point) const;
    // The place the cursor goes to by a key; the cursor's x kept over lines.
    Place Moved(const QKeyEvent *event) const;
    void EnsureVisible(int line, bool middle);
    // How high the line stands when laid out.
    int HeightOf(int line) const;
    // The first line to show for the line to stand so far above the box's bottom edge (its own
    // height: at the bottom).
    int TopShowing(int line, int below) const;
    void AdjustScrollBar();
    // A page: the lines the box shows in full now.
    void AdjustPage();
    int TextWidth() const;

    // Typing: the selection replaced by the text (which may hold line breaks), as one step of the
    // box's own undo.
    void Type(const QString &text);
    void DeleteSelection();
    void Paste();
    void Cut();
    void UndoTyping();
    void RedoTyping();
    // Goes back to the state, the one left put on the other list.
    void Restore(std::vector<TypingState> &from, std::vector<TypingState> &to);
    void Remember();

    TypedText text_;
    std::vector<TypingState> undone_;
    std::vector<TypingState> redone_;
    Place cursor_;
    Place anchor_;
    int markedLine_ = -1;
    int wantedX_ = -1; // where up and down keep the cursor
    bool cursorShown_ = true;
    bool selecting_ = false;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    QPoint lastPointer_;
    mutable std::map<int, std::shared_ptr<QTextLayout>> layouts_;
};
