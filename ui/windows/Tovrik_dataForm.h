// The data output window, where the generated text reaches the user: the Data lines of the document's
// frames, rewritten where they changed.
#pragma once

#include "text/FramesText.h"

#include <QString>
#include <QWidget>

#include <string>

class DataTextView;
class OutputFormatBar;

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    // Makes the text box show exactly the frames' text in the chosen format, user edits overwritten,
    // its scroll position kept. The frames must stay as long as the box shows them; it makes its
    // lines from them.
    void ShowText(const Frames &frames, const DataOptions &options);
    // The same after the cells of columns first..last of one frame changed: while the box shows the
    // text as it was written and every block keeps its columns, only those columns' lines are
    // painted anew.
    void ShowColumns(const Frames &frames, const DataOptions &options, int frame, int first, int last);
    // The text as the box shows it now, lines separated by CR LF, onto the clipboard.
    void CopyShownText() const;
    // Where the blocks stand in the text shown, and which columns they hold.
    const FramesTextShape &Shape() const;
    ColumnRange Columns() const;
    // Replaces the whole text on every update instead of the lines that changed.
    void SetWholeReplace(bool wholeReplace);
    // Lights up the line (counted from 0) that the cell under the pointer is written in; -1 for none.
    void MarkLine(int line);
    // The format the text is written in, kept between runs.
    const OutputFormat &Output() const;

signals:
    // The user chose another format, name or PROGMEM; the text is to be written anew.
    void OutputChanged();
    // The user clicked into the line (counted from 0).
    void LineClicked(int line);

private:
    // The columns the text shows after the cells of columns first..last changed.
    ColumnRange ColumnsAfterChange(const Frames &frames, const DataOptions &options, int first,
                                   int last) const;

    DataTextView *Memo1 = nullptr;
    OutputFormatBar *formatBar_ = nullptr;
    bool wholeReplace_ = false;
};
