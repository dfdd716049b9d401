// Puts generated text into a plain text box and keeps the reader's place in it.
#pragma once

#include <string>

class QPlainTextEdit;

class TextBoxWriter {
public:
    explicit TextBoxWriter(QPlainTextEdit *box) : box_(box) {}

    // Makes the box hold exactly the text (lines separated by CR LF). When the box still holds the
    // text written last, only the lines that differ are replaced; anything the user changed is
    // overwritten as a whole. The scroll position stays where it was.
    void Write(const std::string &text);

    // Replaces the whole text on every write, as a reference for the line-wise path.
    void SetWholeReplace(bool wholeReplace) { wholeReplace_ = wholeReplace; }

private:
    void ReplaceWhole(const std::string &text);
    // Replaces the lines that differ between the written text and the new one; false when none do.
    bool ReplaceChangedLines(const std::string &text);

    QPlainTextEdit *box_;
    std::string written_;
    int writtenRevision_ = -1;
    bool wholeReplace_ = false;
};
