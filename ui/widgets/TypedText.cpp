// The text of the output box: lines made from the document, typed lines over them, and the runs of
// lines that went; written out a run of untouched lines at a time.
#include "widgets/TypedText.h"

#include <algorithm>
#include <iterator>

namespace {

// Copies the UTF-8 bytes together with their count, so the string holds exactly what the QString
// encodes, NUL characters included.
std::string Utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

QString TypedText::TextOf(int line) const
{
    // A typed line wins over the generated one, which is read as single-byte Latin-1 text.
    const auto typed = typed_.find(line);
    if (typed != typed_.end())
        return typed->second;
    return QString::fromLatin1(lines_.Line(line));
}

bool TypedText::IsRemoved(int line) const
{
    auto run = removed_.upper_bound(line);
    if (run == removed_.begin())
        return false;
    --run;
    return line <= run->second;
}

int TypedText::NextShown(int line, int direction) const
{
    for (line += direction; line >= 0 && line < LineCount(); line += direction) {
        if (!IsRemoved(line))
            return line;
        // A run of gone lines is passed at once.
        auto run = std::prev(removed_.upper_bound(line));
        line = direction > 0 ? run->second : run->first;
    }
    return -1;
}

void TypedText::WriteShown(int first, int last, bool lineFeedsOnly, const TextSink &put) const
{
    if (Untouched()) {
        lines_.WriteLines(first, last, lineFeedsOnly, put);
        return;
    }
    const std::string_view separator = lineFeedsOnly ? std::string_view("\n") : std::string_view("\r\n");
    bool started = false;
    // Starting on a gone line moves on to the next shown one, and -1 ends the loop at once when no
    // shown line is left.
    for (int line = IsRemoved(first) ? NextShown(first, 1) : first; line >= 0 && line <= last;) {
        if (started)
            put(separator);
        started = true;
        const auto typed = typed_.find(line);
        if (typed != typed_.end()) {
            // A line typed into may hold line breaks of its own, which take the text's separator.
            std::string own = Utf8(typed->second);
            // When CR LF is wanted, a CR goes in before each LF of the typed text, and the search
            // resumes past the new pair, so a\nb becomes a\r\nb.
            for (std::size_t at = own.find('\n'); !lineFeedsOnly && at != std::string::npos;
                 at = own.find('\n', at + 2))
                own.insert(at, 1, '\r');
            put(own);
            line = NextShown(line, 1);
            continue;
        }
        // The untouched run up to the next typed or gone line is written at once.
        int runEnd = last;
        // The line itself is untyped here, so upper_bound finds the next typed line. runEnd stops
        // before it and before the next run that went, so WriteLines only ever gets generated
        // lines.
        const auto nextTyped = typed_.upper_bound(line);
        if (nextTyped != typed_.end())
            runEnd = std::min(runEnd, nextTyped->first - 1);
        const auto nextGone = removed_.upper_bound(line);
        if (nextGone != removed_.end())
            runEnd = std::min(runEnd, nextGone->first - 1);
        lines_.WriteLines(line, runEnd, lineFeedsOnly, put);
        line = NextShown(runEnd, 1);
    }
}

void TypedText::WriteWhole(bool lineFeedsOnly, const TextSink &put) const
{
    // With zero lines the last line would be -1, so nothing is written.
    if (LineCount() > 0)
        WriteShown(0, LineCount() - 1, lineFeedsOnly, put);
}

std::string TypedText::Whole(bool lineFeedsOnly) const
{
    std::string text;
    text.reserve(RoughSize(0, LineCount() - 1));
    WriteWhole(lineFeedsOnly, [&text](std::string_view piece) { text += piece; });
    return text;
}

void TypedText::WriteBetween(Place from, Place to, const TextSink &put) const
{
    // An empty or reversed range writes nothing.
    if (!(from < to))
        return;
    if (from.line == to.line) {
        put(Utf8(TextOf(from.line).mid(from.character, to.character - from.character)));
        return;
    }
    put(Utf8(TextOf(from.line).mid(from.character)));
    const int inner = NextShown(from.line, 1);
    // The lines between the two ends are written only if a shown line lies before the last one,
    // and every piece is joined by LF.
    if (inner >= 0 && inner < to.line) {
        put("\n");
        WriteShown(inner, to.line - 1, true, put);
    }
    put("\n");
    put(Utf8(TextOf(to.line).left(to.character)));
}

void TypedText::Replace(Place from, Place to, const QString &text)
{
    const QString merged = TextOf(from.line).left(from.character) + text + TextOf(to.line).mid(to.character);
    if (to.line > from.line) {
        // The lines after the first go; runs they meet become one.
        int first = from.line + 1;
        int last = to.line;
        auto run = removed_.upper_bound(first);
        if (run != removed_.begin() && std::prev(run)->second >= first - 1) {
            --run;
            first = run->first;
        }
        while (run != removed_.end() && run->first <= last + 1) {
            last = std::max(last, run->second);
            run = removed_.erase(run);
        }
        removed_[first] = last;
        // Typed text of the lines that went is dropped, because the merged first line now holds
        // all that remains of them.
        typed_.erase(typed_.lower_bound(from.line + 1), typed_.upper_bound(to.line));
    }
    typed_[from.line] = merged;
}

TypedText TypedText::Kept() const
{
    TypedText kept = *this;
    if (lines_.Source() != nullptr) {
        // keptFrames_ is filled before lines_ is rebuilt over it with the same options and output.
        // The shared pointer keeps those frames alive for every copy of the kept text.
        kept.keptFrames_ = std::make_shared<const Frames>(*lines_.Source());
        kept.lines_ = FramesTextLines(*kept.keptFrames_, lines_.Options(), lines_.Output());
    }
    return kept;
}
