// A small tokenizer and a reader of nested value lists, enough for the C and Python texts the
// formats write and for the same texts after a hand's edits (other spacing, comments, decimal values).
#include "text/ArrayTextParser.h"

#include "model/Frame.h"
#include "text/TextSpelling.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Frames in an array of frames in bytes((...)) are three lists deep; a hand's edits may add one or two.
constexpr int MostNesting = 6;
// Four values a column at most, 4096 columns.
constexpr std::size_t MostValuesPerColumn = MostBytesPerColumn;
constexpr std::size_t MostValuesInList = MostValuesPerColumn * TBitImage::MaxWidth;
const std::string MostColumns = std::to_string(TBitImage::MaxWidth);
// What the whole text may make the reader keep, however its lists nest, so that it never keeps much
// more than the text itself: the bytes of 1000 frames, each frame a few lists deep.
constexpr std::size_t MostBytes = MostValuesInList * MostFrames;
constexpr int MostLists = MostFrames * MostNesting;

bool IsOpener(char c) { return c == '{' || c == '[' || c == '('; }
char CloserOf(char opener) { return opener == '{' ? '}' : opener == '[' ? ']' : ')'; }

enum class TokenKind { Name, Number, Mark, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    int line = 0;
};

enum class Language { C, Python };

// How the language spells a number, for a message about one that it cannot be.
const char *NumberRule(Language language)
{
    return language == Language::C ? "in C dezimal, 0x hex, 0b binär oder mit führender 0 oktal"
                                   : "in Python dezimal ohne führende 0, 0x hex, 0b binär oder 0o oktal";
}

// The number a token spells in the language, capped far above any valid value; -1 when it spells
// none. Both know 0x hex and 0b binary; a leading 0 makes a C number octal, while Python writes
// octal 0o and refuses a leading 0 before other digits.
std::int32_t NumberValue(std::string_view text, Language language)
{
    int base = 10;
    const char prefix = text.size() > 2 && text[0] == '0' ? static_cast<char>(text[1] | 0x20) : 0;
    if (prefix == 'x' || prefix == 'b' || (prefix == 'o' && language == Language::Python)) {
        base = prefix == 'x' ? 16 : prefix == 'b' ? 2 : 8;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        if (language == Language::Python && text.find_first_not_of('0') != std::string_view::npos)
            return -1;
        base = 8;
    }
    std::int32_t value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || digit >= base)
            return -1;
        value = std::min(value * base + digit, std::int32_t{1} << 20);
    }
    return value;
}

// What stands where something else was expected.
std::string Found(const Token &token)
{
    return token.kind == TokenKind::End ? std::string("das Ende des Textes") : Quoted(token.text);
}

// Hands out the tokens one at a time, comments, directives and line breaks skipped.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // The next token; a character that starts none is an error.
    Token Next(std::string &error)
    {
        SkipBlank();
        Token token{TokenKind::End, {}, line_};
        if (at_ >= text_.size())
            return token;
        const std::size_t start = at_;
        const char c = text_[at_];
        if (IsLetter(c) || IsDigit(c)) {
            while (at_ < text_.size() && (IsLetter(text_[at_]) || IsDigit(text_[at_])))
                ++at_;
            token.kind = IsDigit(c) ? TokenKind::Number : TokenKind::Name;
            token.text = text_.substr(start, at_ - start);
            return token;
        } else if (std::string_view("{}[]()=,;").find(c) != std::string_view::npos) {
            ++at_;
            token.kind = TokenKind::Mark;
        } else {
            error = "unerwartetes Zeichen " + Quoted(text_.substr(at_, 1));
            return token;
        }
        token.text = text_.substr(start, at_ - start);
        return token;
    }

private:
    void SkipBlank()
    {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) {
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (c == '#' || text_.compare(at_, 2, "//") == 0) {
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r')
                    ++at_;
            } else if (text_.compare(at_, 2, "/*") == 0) {
                const std::size_t end = text_.find("*/", at_ + 2);
                const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 2;
                for (; at_ < stop; ++at_)
                    if (text_[at_] == '\n' ||
                        (text_[at_] == '\r' && (at_ + 1 >= stop || text_[at_ + 1] != '\n')))
                        ++line_;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// How many values the lines of the bytes' lists hold (a line of a list counted apart from the other
// lists on it): those of the first line, the first line that holds another number, and whether any
// line holds more than a column does.
class ValuesPerLine {
public:
    void Note(int line, std::size_t values)
    {
        if (values > MostValuesPerColumn) {
            wide_ = true;
        } else if (first_ == 0) {
            first_ = values;
        } else if (values != first_ && otherLine_ == 0) {
            otherLine_ = line;
            other_ = values;
        }
        if (otherLine_ == 0)
            ++linesBefore_;
    }
    // The values of a column: as many as each line holds, or four when a line holds more.
    std::size_t PerColumn() const { return wide_ || first_ == 0 ? MostValuesPerColumn : first_; }
    // The line that holds another number of values than the lines before it; 0 when none does, or
    // when the lines hold several columns.
    int UnequalLine() const { return wide_ ? 0 : otherLine_; }
    std::string UnequalMessage() const
    {
        return UnequalValues(static_cast<int>(other_), static_cast<int>(first_), linesBefore_);
    }

private:
    std::size_t first_ = 0;
    int otherLine_ = 0;
    std::size_t other_ = 0;
    int linesBefore_ = 0;
    bool wide_ = false;
};

// A list in braces, brackets or parentheses: numbers, or lists, never both. The numbers are checked
// as they are read, bytes or durations by the array's name, and kept in two bytes each.
struct ValueList {
    int line = 0;
    std::vector<std::uint16_t> numbers;
    std::vector<ValueList> lists;
};

class ArrayReader {
public:
    explicit ArrayReader(std::string_view text) : tokens_(text) {}

    bool StartsWithDefinition()
    {
        Advance();
        ReadDeclaration();
        return error_.empty() &&
               (IsListWord() || (current_.kind == TokenKind::Mark && IsOpener(current_.text.front())));
    }

    ArrayTextRead Read()
    {
        ArrayTextRead read;
        Advance();
        bool found = false;
        while (current_.kind != TokenKind::End && error_.empty()) {
            const Token name = ReadDeclaration();
            if (!error_.empty())
                break;
            // C's initializers open with a brace, which Python's bytes and lists never do: the first
            // definition tells the language.
            if (!language_)
                language_ = IsMark('{') ? Language::C : Language::Python;
            readingDurations_ = IsDurationsName(name.text);
            ValueList value = ReadValue();
            if (!error_.empty())
                break;
            if (IsMark(';'))
                Advance();
            if (readingDurations_) {
                read.durationsLine = name.line;
                TakeDurations(value, read.durations);
            } else if (found) {
                Fail(name.line, "ein zweites Array " + Quoted(name.text) +
                                    "; erwartet wird eines mit den Bytes und für mehrere Bilder eines "
                                    "mit den Dauern (Name mit " +
                                    Quoted(DurationsSuffix) + " am Ende)");
            } else {
                found = true;
                TakeBlocks(std::move(value), read.blocks);
            }
        }
        if (error_.empty() && !found)
            Fail(0, "Kein Array mit Bytes gefunden: erwartet wird etwa „const uint8_t bild[] = { 0x00, "
                    "0x00, 0x00, 0x00 };“ oder „bild = bytes((0x00, 0x00, 0x00, 0x00))“");
        read.bytesPerColumn = static_cast<int>(valuesPerLine_.PerColumn());
        read.ok = error_.empty();
        read.error = error_;
        read.errorLine = errorLine_;
        return read;
    }

private:
    void Advance()
    {
        if (error_.empty()) {
            current_ = tokens_.Next(error_);
            errorLine_ = current_.line;
        }
    }

    void Fail(int line, std::string message)
    {
        if (!error_.empty())
            return;
        error_ = std::move(message);
        errorLine_ = line;
        current_.kind = TokenKind::End;
    }

    // Marks are one character each.
    bool IsMark(char mark) const { return current_.kind == TokenKind::Mark && current_.text.front() == mark; }
    // Python's words before a list of bytes.
    bool IsListWord() const
    {
        return current_.kind == TokenKind::Name && (current_.text == "bytes" || current_.text == "bytearray");
    }

    // The words and sizes up to "=": the defined name is the word before the first "[", or else the
    // last word.
    Token ReadDeclaration()
    {
        Token name;
        bool sized = false;
        int depth = 0;
        while (!IsMark('=')) {
            if (current_.kind == TokenKind::End) {
                Fail(name.line > 0 ? name.line : current_.line, "erwartet wird „=“ und die Werte des Arrays");
                return name;
            }
            if (current_.kind == TokenKind::Name) {
                if (depth == 0 && !sized && current_.text != "PROGMEM")
                    name = current_;
            } else if (IsMark('[')) {
                sized = true;
                ++depth;
            } else if (IsMark(']') && depth > 0) {
                --depth;
            } else if (!(current_.kind == TokenKind::Number && depth > 0)) {
                Fail(current_.line, "erwartet wird eine Definition wie „const uint8_t bild[] = {“ oder "
                                    "„bild = bytes((“, gefunden " +
                                        Found(current_));
                return name;
            }
            Advance();
        }
        if (name.text.empty())
            Fail(current_.line, "vor „=“ erwartet wird der Name des Arrays");
        Advance();
        return name;
    }

    // A list, perhaps as "bytes(...)" or "bytearray(...)"; lists nest only a few deep.
    ValueList ReadValue(int depth = 0)
    {
        if (IsListWord())
            Advance();
        ValueList list;
        list.line = current_.line;
        if (current_.kind != TokenKind::Mark || !IsOpener(current_.text.front())) {
            Fail(current_.line,
                 "erwartet wird „{“, „[“ oder „(“ mit den Werten, gefunden " + Found(current_));
            return list;
        }
        if (depth == MostNesting) {
            Fail(current_.line, "Listen stehen hier zu tief ineinander");
            return list;
        }
        if (++listsKept_ > MostLists) {
            Fail(current_.line, "mehr als " + std::to_string(MostLists) +
                                    " Listen; so viele braucht kein Text von höchstens 1000 Bildern");
            return list;
        }
        const char closer = CloserOf(current_.text.front());
        Advance();
        // The bytes on the list's current line.
        int line = 0;
        std::size_t onLine = 0;
        while (error_.empty() && !IsMark(closer)) {
            if (current_.kind == TokenKind::Number) {
                if (current_.line != line && onLine > 0) {
                    NoteLine(line, onLine);
                    onLine = 0;
                }
                line = current_.line;
                ++onLine;
                TakeNumber(list);
                Advance();
            } else if (current_.kind == TokenKind::End) {
                Fail(list.line, "die Liste wird nicht geschlossen: erwartet wird " +
                                    Quoted(std::string_view(&closer, 1)));
            } else {
                list.lists.push_back(ReadValue(depth + 1));
            }
            // A list longer than any array Zarnit reads ends here, so that an endless text does not
            // take all memory first.
            if (list.numbers.size() > MostValuesInList)
                Fail(list.line, "mehr als " + std::to_string(MostValuesInList) + " Werte, also mehr als " +
                                    MostColumns + " Spalten; erwartet werden höchstens " + MostColumns);
            if (list.lists.size() > static_cast<std::size_t>(MostFrames))
                Fail(list.line, "mehr als 1000 Bilder; erwartet werden höchstens 1000");
            if (!error_.empty())
                break;
            if (IsMark(','))
                Advance();
            else if (current_.kind == TokenKind::End)
                Fail(list.line, "die Liste wird nicht geschlossen: erwartet wird " +
                                    Quoted(std::string_view(&closer, 1)));
            else if (!IsMark(closer))
                Fail(current_.line, "erwartet wird ein Komma oder " + Quoted(std::string_view(&closer, 1)) +
                                        ", gefunden " + Found(current_));
        }
        if (!list.numbers.empty() && !list.lists.empty())
            Fail(list.line, "eine Liste mit Zahlen und Listen zugleich");
        if (onLine > 0)
            NoteLine(line, onLine);
        Advance();
        return list;
    }

    void NoteLine(int line, std::size_t values)
    {
        if (!readingDurations_)
            valuesPerLine_.Note(line, values);
    }

    // The current number, if it is one the array can hold and the text has room for.
    void TakeNumber(ValueList &list)
    {
        const std::int32_t value = NumberValue(current_.text, *language_);
        // A number the language cannot spell so is told how it spells them.
        const std::string spelling = value < 0 ? " " + Quoted(current_.text) : std::string();
        const std::string rule = value < 0 ? std::string(", ") + NumberRule(*language_) : std::string();
        if (readingDurations_) {
            if (!Frame::IsDuration(value))
                return Fail(current_.line, "Dauer " + std::to_string(durationsKept_ + 1) + spelling +
                                               ": erwartet werden Millisekunden von 10 bis 10000" + rule);
            if (++durationsKept_ > static_cast<std::size_t>(MostFrames))
                return Fail(current_.line,
                            "mehr als 1000 Dauern; erwartet wird eine je Bild, höchstens 1000");
        } else {
            if (value < 0 || value > 255)
                return Fail(current_.line, "Wert " + Quoted(current_.text) +
                                               ": erwartet wird eine Zahl von 0 bis 255" + rule);
            if (++bytesKept_ > MostBytes)
                return Fail(current_.line, "mehr als " + std::to_string(MostBytes) +
                                               " Werte; erwartet werden höchstens 1000 Bilder zu " +
                                               MostColumns + " Spalten, 4 Werte je Spalte");
        }
        list.numbers.push_back(static_cast<std::uint16_t>(value));
    }

    // A list around a single list, as in "bytes((...))", is that list.
    static ValueList Unwrapped(ValueList list)
    {
        while (list.numbers.empty() && list.lists.size() == 1) {
            ValueList inner = std::move(list.lists.front());
            list = std::move(inner);
        }
        return list;
    }

    void TakeBlocks(ValueList value, std::vector<ReadBlock> &blocks)
    {
        if (valuesPerLine_.UnequalLine() > 0)
            return Fail(valuesPerLine_.UnequalLine(), valuesPerLine_.UnequalMessage());
        value = Unwrapped(std::move(value));
        if (!value.numbers.empty()) {
            TakeBlock(value, 0, blocks);
            return;
        }
        for (std::size_t frame = 0; frame < value.lists.size() && error_.empty(); ++frame)
            TakeBlock(Unwrapped(std::move(value.lists[frame])), static_cast<int>(frame) + 1, blocks);
        if (blocks.empty())
            Fail(value.line, "das Array hat keine Werte");
    }

    // A frame's numbers, a column's values at a time; frame 0 for the one picture of a plain array.
    void TakeBlock(const ValueList &list, int frame, std::vector<ReadBlock> &blocks)
    {
        const std::string which = frame > 0 ? "Bild " + std::to_string(frame) : std::string("Das Array");
        const std::size_t perColumn = valuesPerLine_.PerColumn();
        if (!list.lists.empty() || list.numbers.empty() || list.numbers.size() % perColumn != 0)
            return Fail(list.line, which + " hat " + std::to_string(list.numbers.size()) +
                                       " Werte; erwartet werden " + std::to_string(perColumn) + " je Spalte");
        if (list.numbers.size() / perColumn > static_cast<std::size_t>(TBitImage::MaxWidth))
            return Fail(list.line, which + " hat mehr als " + MostColumns +
                                       " Spalten; erwartet werden höchstens " + MostColumns);
        ReadBlock block{list.line, {}};
        block.lines.resize(list.numbers.size() / perColumn);
        for (std::size_t i = 0; i < list.numbers.size(); ++i)
            block.lines[i / perColumn][i % perColumn] = static_cast<std::uint8_t>(list.numbers[i]);
        blocks.push_back(std::move(block));
    }

    void TakeDurations(ValueList value, std::vector<int> &durations)
    {
        value = Unwrapped(std::move(value));
        if (!value.lists.empty())
            return Fail(value.line, "die Dauern stehen in einer einfachen Liste");
        durations.insert(durations.end(), value.numbers.begin(), value.numbers.end());
    }

    Tokenizer tokens_;
    Token current_;
    std::optional<Language> language_;
    bool readingDurations_ = false; // else bytes
    // What the text has made the reader keep so far.
    int listsKept_ = 0;
    std::size_t bytesKept_ = 0;
    std::size_t durationsKept_ = 0;
    ValuesPerLine valuesPerLine_;
    std::string error_;
    int errorLine_ = 0;
};

} // namespace

bool StartsWithArrayDefinition(std::string_view text) { return ArrayReader(text).StartsWithDefinition(); }

ArrayTextRead ReadArrayText(std::string_view text) { return ArrayReader(text).Read(); }
