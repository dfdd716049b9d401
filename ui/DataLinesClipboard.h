// Data lines through the clipboard: the output text copied out as one block, and Data lines from
// a program pasted back into a picture.
#pragma once

class PictureHistory;
class QString;
class QWidget;
struct DataOptions;

class DataLinesClipboard {
public:
    DataLinesClipboard(PictureHistory &history, QWidget *window) : history_(history), window_(window) {}

    // Reads the clipboard's text as Data lines made under the options. The picture becomes what
    // they describe, as wide as there are statements rounded up to even, as one undo step. Text
    // that is not such lines gets a message naming the first bad line, and nothing changes.
    void Paste(const DataOptions &options);
    // Puts the text on the clipboard, CR LF between its lines.
    static void Copy(const QString &text);

private:
    PictureHistory &history_;
    QWidget *window_;
};
