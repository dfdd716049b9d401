// The data output window: the text of every frame written into its box, and after a change only the
// lines of the columns that changed, so that a stroke on a wide picture stays quick.
#include "windows/Tovrik_dataForm.h"

#include "io/OutputSettings.h"
#include "widgets/DataTextBox.h"
#include "widgets/OutputFormatBar.h"
#include "windows/WindowFrame.h"

#include <algorithm>

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Zarnit - Datenausgabe"));
    // Below the text, the format's controls.
    MakeFixedWindow(this, QSize(377, 525));
    // Closing the program's main window ends the program, whatever this window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(1034, 128);

    Memo1 = new DataTextBox(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 8, 351, 441);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(Memo1, &DataTextBox::LineClicked, this, &TForm4::LineClicked);

    formatBar_ = new OutputFormatBar(this);
    formatBar_->setGeometry(10, 459, 357, 56);
    formatBar_->SetOutput(LoadOutputFormat());
    connect(formatBar_, &OutputFormatBar::OutputChanged, this, [this](const OutputFormat &output) {
        SaveOutputFormat(output);
        emit OutputChanged();
    });
}

const OutputFormat &TForm4::Output() const { return formatBar_->Output(); }

void TForm4::ShowText(const Frames &frames, const DataOptions &options)
{
    range_ = FramesOutputColumns(frames, options.trim);
    shownOutput_ = Output();
    shape_ = ShapeOf(frames, range_, shownOutput_);
    options_ = options;
    Memo1->Write(BuildFramesText(frames, options, shownOutput_));
}

void TForm4::ShowColumns(const Frames &frames, const DataOptions &options, int frame, int first, int last)
{
    // Another trimmed range, another number of frames or lines, or the user's edits: all anew.
    const ColumnRange range = FramesOutputColumns(frames, options.trim);
    const FramesTextShape shape = ShapeOf(frames, range, shownOutput_);
    if (wholeReplace_ || !Memo1->Untouched() || options != options_ || Output() != shownOutput_ ||
        range.first != range_.first || range.last != range_.last || shape.frames != shape_.frames ||
        shape.LineCount() != Memo1->LineCount()) {
        ShowText(frames, options);
        return;
    }
    first = std::max(first, range.first);
    last = std::min(last, range.last);
    if (first > last)
        return;
    // The changed columns' lines stand together in the frame's block, in the block's own order.
    const int line =
        shape.FirstDataLineOfFrame(frame) + std::min(LineOfColumn(first, range, options.columnOrder),
                                                     LineOfColumn(last, range, options.columnOrder));
    std::string lines;
    AppendFormatLines(lines, frames[static_cast<std::size_t>(frame)].picture, {first, last}, options,
                      shownOutput_, shape.frames);
    Memo1->ReplaceLines(line, lines);
}

void TForm4::MarkLine(int line) { Memo1->MarkLine(line); }

QString TForm4::ShownText() const { return Memo1->toPlainText(); }

void TForm4::SetWholeReplace(bool wholeReplace)
{
    wholeReplace_ = wholeReplace;
    Memo1->SetWholeReplace(wholeReplace);
}
