// The output box's text: the document's lines, made when asked for, with what the user typed over
// them, until the box shows new lines.
#pragma once

#include "text/FramesTextLines.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class TypedText {
public:
    // A place in the text: a line (counted from 0) and a character in it.
    struct Place {
        int line = 0;
        int character = 0;
        bool operator==(const Place &other) const
        {
            return line == other.line && character == other.character;
        }
        bool operator!=(const Place &other) const { return !(*this == other); }
        bool operator<(const Place &other) const
        {
            return line < other.line || (line == other.line && character < other.character);
        }
    };

    TypedText() = default;
    explicit TypedText(FramesTextLines lines) : lines_(std::move(lines)) {}

    const FramesTextLines &Lines() const { return lines_; }
    int LineCount() const { return lines_.LineCount(); }
    // Whether nothing was typed.
    bool Untouched() const { return typed_.empty() && removed_.empty(); }

    // The line as it reads now: typed lines may hold line breaks of their own.
    QString TextOf(int line) const;
    int LastCharacter(int line) const { return static_cast<int>(TextOf(line).size()); }
    // Whether the line went, joined into the one before.
    bool IsRemoved(int line) const;
    // The next line from the line on that did not go, in the direction; -1 for none.
    int NextShown(int line, int direction) const;
    // The first and the last line that did not go.
    int FirstShown() const { return IsRemoved(0) ? NextShown(0, 1) : 0; }
    int LastShown() const
    {
        return IsRemoved(LineCount() - 1) ? NextShown(LineCount() - 1, -1) : LineCount() - 1;
    }

    using TextSink = std::function<void(std::string_view)>;
    // The whole text, lines joined by CR LF or by LF, made at once or handed out in pieces.
    std::string Whole(bool lineFeedsOnly) const;
    void WriteWhole(bool lineFeedsOnly, const TextSink &put) const;
    // The text from one place to the other (the first before the second), lines joined by LF.
    void WriteBetween(Place from, Place to, const TextSink &put) const;
    // About how many bytes the text from one line to the other takes.
    std::size_t RoughSize(int first, int last) const { return lines_.RoughSize(first, last); }

    // The text from one place to the other replaced by the given one (which may hold line breaks):
    // the lines after the first go, joined into it.
    void Replace(Place from, Place to, const QString &text);

    // A copy that keeps the frames as they are now (their cells shared until the document changes
    // them), so that its text stays what it is now.
    TypedText Kept() const;

private:
    // Lines first..last as they read now, the lines that went left out, joined as asked.
    void WriteShown(int first, int last, bool lineFeedsOnly, const TextSink &put) const;

    std::shared_ptr<const Frames> keptFrames_; // a kept copy's own frames
    FramesTextLines lines_;
    std::map<int, QString> typed_;
    std::map<int, int> removed_; // first line -> last line of each run that went
};
