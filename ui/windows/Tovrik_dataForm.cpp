// The data output window: the text of every frame shown in its box, which makes only the lines on
// screen; after a change only the lines of the columns that changed are painted anew.
#include "windows/Tovrik_dataForm.h"

#include "io/OutputSettings.h"
#include "widgets/DataTextView.h"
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

    Memo1 = new DataTextView(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 8, 351, 441);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(Memo1, &DataTextView::LineClicked, this, &TForm4::LineClicked);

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
    Memo1->Show(FramesTextLines(frames, options, Output()));
}

ColumnRange TForm4::ColumnsAfterChange(const Frames &frames, const DataOptions &options, int first,
                                       int last) const
{
    // Trimmed, the columns shown run from the first to the last one with a set cell in any frame.
    // Cells changed strictly between two such columns leave them as they are, so only those two are
    // looked at, not every frame's every column.
    const ColumnRange shown = Memo1->Lines().Range();
    const auto hasSetCell = [&frames](int x) {
        return std::any_of(frames.begin(), frames.end(),
                           [x](const Frame &f) { return f.picture.HasSetCell(x); });
    };
    if (options.trim && Memo1->Lines().LineCount() > 0 && first > shown.first && last < shown.last &&
        shown.last < frames.front().picture.Width() && hasSetCell(shown.first) && hasSetCell(shown.last))
        return shown;
    return FramesOutputColumns(frames, options.trim);
}

void TForm4::ShowColumns(const Frames &frames, const DataOptions &options, int frame, int first, int last)
{
    // Another trimmed range, options, format or number of frames, or the user's typing: all anew.
    const FramesTextLines &shown = Memo1->Lines();
    const ColumnRange range = ColumnsAfterChange(frames, options, first, last);
    if (wholeReplace_ || !Memo1->Untouched() || shown.LineCount() == 0 || options != shown.Options() ||
        Output() != shown.Output() || range.first != shown.Range().first ||
        range.last != shown.Range().last || static_cast<int>(frames.size()) != shown.Shape().frames) {
        ShowText(frames, options);
        return;
    }
    first = std::max(first, range.first);
    last = std::min(last, range.last);
    if (first > last)
        return;
    // The changed columns' lines stand together in the frame's block, in the block's own order.
    const int lineOfFirst =
        shown.Shape().FirstDataLineOfFrame(frame) + LineOfColumn(first, range, options.columnOrder);
    const int lineOfLast =
        shown.Shape().FirstDataLineOfFrame(frame) + LineOfColumn(last, range, options.columnOrder);
    Memo1->LinesChanged(std::min(lineOfFirst, lineOfLast), std::max(lineOfFirst, lineOfLast));
}

void TForm4::MarkLine(int line) { Memo1->MarkLine(line); }

const FramesTextShape &TForm4::Shape() const { return Memo1->Lines().Shape(); }

ColumnRange TForm4::Columns() const { return Memo1->Lines().Range(); }

void TForm4::CopyShownText() const { Memo1->CopyWhole(); }

void TForm4::SetWholeReplace(bool wholeReplace) { wholeReplace_ = wholeReplace; }
