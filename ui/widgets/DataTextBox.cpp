// The output text box's line mark and clicks.
#include "widgets/DataTextBox.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace {

const QColor MarkColour(255, 244, 178); // pale yellow: readable under black text

} // namespace

DataTextBox::DataTextBox(QWidget *parent) : QPlainTextEdit(parent) {}

void DataTextBox::MarkLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line == markedLine_ && (line < 0 || !extraSelections().isEmpty()))
        return;
    markedLine_ = block.isValid() ? line : -1;
    if (markedLine_ < 0) {
        setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(MarkColour);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(block);
    setExtraSelections({mark});
    // Only a line out of sight is scrolled to, and then into the middle.
    const QRectF shown = blockBoundingGeometry(block).translated(contentOffset());
    if (shown.top() < 0 || shown.bottom() > viewport()->height()) {
        const int visibleLines = viewport()->height() / std::max(1, fontMetrics().lineSpacing());
        verticalScrollBar()->setValue(block.firstLineNumber() - visibleLines / 2);
    }
}

void DataTextBox::RenewMark()
{
    const int line = markedLine_;
    markedLine_ = -1;
    setExtraSelections({});
    MarkLine(line);
}

void DataTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit LineClicked(cursorForPosition(event->position().toPoint()).blockNumber());
}
