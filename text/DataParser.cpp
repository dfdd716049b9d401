// A small hand-written scanner for data statements, one line at a time.
#include "text/DataParser.h"

#include "text/ArrayTextParser.h"
#include "text/TextSpelling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr const char *ValueRule = "erwartet wird &B mit 1 bis 8 Binärziffern, &H mit 1 oder 2 Hexziffern "
                                  "oder eine Dezimalzahl von 0 bis 255";

using Statement = TColumnBytes;

const std::string MostColumns = std::to_string(TBitImage::MaxWidth);

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Whether the text starts with the word (any case) and the word ends there.
bool StartsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != Lower(word[i]))
            return false;
    return text.size() == word.size() || IsSpace(text[word.size()]);
}

// The characters that end a value: a space, a tab, a comma or a comment's quote; looked up in a table,
// one step for each character of the long binary values.
struct ValueEnds {
    std::array<bool, 256> ends{};
    constexpr ValueEnds()
    {
        for (unsigned char c : {' ', '\t', ',', '\''})
            ends[c] = true;
    }
};
constexpr ValueEnds ValueEndTable;
bool EndsValue(char c) { return ValueEndTable.ends[static_cast<unsigned char>(c)]; }

std::string_view SkipSpaces(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

bool IsComment(std::string_view text)
{
    return (!text.empty() && text.front() == '\'') || StartsWithWord(text, "rem");
}

// Nothing but spaces, or spaces and a comment.
bool IsEndOfStatement(std::string_view text)
{
    text = SkipSpaces(text);
    return text.empty() || IsComment(text);
}

// "Name:" with nothing but a comment after it.
bool IsLabel(std::string_view text)
{
    if (text.empty() || !IsLetter(text.front()))
        return false;
    std::size_t end = 1;
    while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end])))
        ++end;
    return end < text.size() && text[end] == ':' && IsEndOfStatement(text.substr(end + 1));
}

std::optional<std::uint8_t> ByteValue(std::string_view token)
{
    if (token.size() >= 2 && token[0] == '&' && (Lower(token[1]) == 'b' || Lower(token[1]) == 'h')) {
        const bool binary = Lower(token[1]) == 'b';
        const std::string_view digits = token.substr(2);
        if (binary && digits.size() == 8) {
            // Eight binary digits, as the text is written, checked and read all at once.
            TByteGroup bits;
            std::memcpy(bits.data(), digits.data(), bits.size());
            std::uint64_t word;
            std::memcpy(&word, bits.data(), sizeof word);
            if (((word ^ 0x3030303030303030ULL) & ~0x0101010101010101ULL) == 0)
                return ValueOfBits(bits);
            return std::nullopt;
        }
        if (digits.empty() || digits.size() > (binary ? 8u : 2u))
            return std::nullopt;
        unsigned value = 0;
        for (char c : digits) {
            const int digit = binary ? (c == '0' || c == '1' ? c - '0' : -1) : HexDigitValue(c);
            if (digit < 0)
                return std::nullopt;
            value = value * (binary ? 2 : 16) + static_cast<unsigned>(digit);
        }
        return static_cast<std::uint8_t>(value);
    }
    if (token.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : token) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 255)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

struct LineResult {
    std::optional<Statement> statement; // none: a line to skip
    std::string error;                  // what was expected, when the line is bad
    int values = 0;                     // how many the statement holds, the others 0
};

const std::string ValuesRule = "erwartet werden 1 bis 4 durch Kommas getrennte Werte";

// The values of "Data v, v, v, v" (one to four), the word "Data" already taken off.
LineResult ReadValues(std::string_view rest)
{
    Statement values{};
    for (int index = 0; index < MostBytesPerColumn; ++index) {
        rest = SkipSpaces(rest);
        std::size_t length = 0;
        while (length < rest.size() && !EndsValue(rest[length]))
            ++length;
        const std::string_view token = rest.substr(0, length);
        const auto which = [index] { return "Wert " + std::to_string(index + 1); };
        if (token.empty()) {
            if (index > 0 && IsEndOfStatement(rest))
                return {std::nullopt, "ein Komma nach dem letzten Wert; " + ValuesRule + ", gefunden " +
                                          std::to_string(index)};
            return {std::nullopt, which() + " fehlt: " + ValueRule};
        }
        const std::optional<std::uint8_t> value = ByteValue(token);
        if (!value)
            return {std::nullopt, which() + " " + Quoted(token) + ": " + ValueRule};
        values[static_cast<std::size_t>(index)] = *value;
        rest = SkipSpaces(rest.substr(length));
        if (IsEndOfStatement(rest))
            return {values, {}, index + 1};
        if (rest.front() != ',')
            return {std::nullopt, "nach " + which() + " erwartet wird " +
                                      (index + 1 < MostBytesPerColumn ? "ein Komma, " : "") +
                                      "das Zeilenende oder ein Kommentar (' oder REM)"};
        rest.remove_prefix(1);
    }
    return {std::nullopt, ValuesRule + ", gefunden mehr"};
}

LineResult ReadLine(std::string_view line)
{
    const std::string_view text = SkipSpaces(line);
    if (text.empty() || IsComment(text) || IsLabel(text))
        return {};
    if (!StartsWithWord(text, "data"))
        return {std::nullopt, "erwartet wird eine Data-Zeile, eine Leerzeile, ein Kommentar (' oder REM) "
                              "oder eine Sprungmarke (Name:)"};
    return ReadValues(text.substr(4));
}

// The next line and what follows it; a line ends in LF, CR LF or CR.
std::string_view TakeLine(std::string_view &text)
{
    // Searched for with memchr, which looks at many bytes at once.
    const void *lineFeed = std::memchr(text.data(), '\n', text.size());
    const std::size_t beforeFeed =
        lineFeed ? static_cast<std::size_t>(static_cast<const char *>(lineFeed) - text.data()) : text.size();
    const void *carriageReturn = std::memchr(text.data(), '\r', beforeFeed);
    std::size_t end = beforeFeed;
    if (carriageReturn)
        end = static_cast<std::size_t>(static_cast<const char *>(carriageReturn) - text.data());
    const std::string_view line = text.substr(0, end);
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
    text.remove_prefix(end < text.size() ? end + 1 : end);
    return line;
}

// Whether the text is C or Python rather than BASIC: its first statement, after blank lines and
// BASIC comments and labels whatever they hold, defines an array ("Data" and values never do).
bool IsArrayText(std::string_view text)
{
    while (!text.empty()) {
        const std::string_view fromLine = text;
        const std::string_view statement = SkipSpaces(TakeLine(text));
        if (!statement.empty() && !IsComment(statement) && !IsLabel(statement))
            return StartsWithArrayDefinition(fromLine);
    }
    return false;
}

DataParseResult Failure(int line, std::string message)
{
    DataParseResult result;
    result.errorLine = line;
    result.error = line > 0 ? "Zeile " + std::to_string(line) + ": " + message : std::move(message);
    return result;
}

// The label's name, for a line that is "Name:" and perhaps a comment; empty for any other line.
std::string_view LabelName(std::string_view line)
{
    const std::string_view text = SkipSpaces(line);
    return IsLabel(text) ? text.substr(0, text.find(':')) : std::string_view();
}

// The frame label and a number, in any case: the label a frame's block starts with.
bool IsFrameLabel(std::string_view name)
{
    if (name.size() <= FrameLabelWord.size() ||
        !StartsWithWord(name.substr(0, FrameLabelWord.size()), FrameLabelWord))
        return false;
    const std::string_view number = name.substr(FrameLabelWord.size());
    return std::all_of(number.begin(), number.end(), IsDigit);
}

// Whether a line of the text is a frame's label. Only lines with a colon can be one, and they are
// found by a search that looks at many bytes at once.
bool HasFrameLabel(std::string_view text)
{
    std::size_t colon = text.find(':');
    while (colon != std::string_view::npos) {
        const std::size_t lineEnd = text.find_last_of("\r\n", colon);
        std::string_view rest = text.substr(lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
        if (IsFrameLabel(LabelName(TakeLine(rest))))
            return true;
        // Each line is looked at once, however many colons it holds.
        colon = text.find(':', text.size() - rest.size());
    }
    return false;
}

bool IsDurationLabel(std::string_view name)
{
    return name.size() == DurationsLabelWord.size() && StartsWithWord(name, DurationsLabelWord);
}

// The values of "Data d, d, ...": milliseconds, each a decimal number that may end in "%".
LineResult ReadDurations(std::string_view rest, std::vector<int> &durations)
{
    for (int index = 1;; ++index) {
        rest = SkipSpaces(rest);
        std::size_t length = 0;
        while (length < rest.size() && IsDigit(rest[length]))
            ++length;
        std::string_view digits = rest.substr(0, length);
        rest.remove_prefix(length);
        if (!rest.empty() && rest.front() == '%')
            rest.remove_prefix(1);
        long long value = 0;
        for (char c : digits)
            value = std::min<long long>(value * 10 + (c - '0'), Frame::MaxDuration + 1);
        if (digits.empty() || !Frame::IsDuration(value))
            return {std::nullopt, "Dauer " + std::to_string(index) +
                                      ": erwartet werden Millisekunden von 10 bis 10000, etwa 100%"};
        if (durations.size() == static_cast<std::size_t>(MostFrames))
            return {std::nullopt, "mehr als 1000 Dauern; erwartet wird eine je Bild, höchstens 1000"};
        durations.push_back(static_cast<int>(value));
        rest = SkipSpaces(rest);
        if (rest.empty() || rest.front() != ',')
            break;
        rest.remove_prefix(1);
    }
    if (!IsEndOfStatement(rest))
        return {std::nullopt, "nach den Dauern erwartet wird das Zeilenende oder ein Kommentar (' oder REM)"};
    return {};
}

// A byte's eight cells, highest bit first: each 1 where its bit is set.
TByteGroup CellsOfBits(std::uint8_t value)
{
    TByteGroup cells;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The value in every byte of a word, byte i keeping only bit 7 - i; adding 0x7F carries a kept bit
    // into the byte's top bit, and no byte carries into the next.
    std::uint64_t word = (value * 0x0101010101010101ULL) & 0x0102040810204080ULL;
    word = ((word + 0x7F7F7F7F7F7F7F7FULL) & 0x8080808080808080ULL) >> 7;
    std::memcpy(cells.data(), &word, sizeof word);
#else
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<char>((value >> (7 - i)) & 1u);
#endif
    return cells;
}

// The eight neighbouring rows a byte's digits stand for: from the top row down, digit 0 first or
// digit 7 first.
struct RowsOfByte {
    std::size_t top;
    bool lastDigitOnTop;
};

// The picture so high the statements describe, laid out so that the text made from it under the
// options gives them again.
TBitImage PictureOfStatements(const std::vector<Statement> &statements, int height,
                              const DataOptions &options)
{
    const std::size_t bytes = static_cast<std::size_t>(BytesPerColumn(height));
    std::array<RowsOfByte, MostBytesPerColumn> rowsOfByte{};
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        const int first = RowOfDigit(static_cast<int>(byte), 0, options.mirror, options.mirrorBits, height);
        const int last = RowOfDigit(static_cast<int>(byte), 7, options.mirror, options.mirrorBits, height);
        rowsOfByte[byte] = {static_cast<std::size_t>(std::min(first, last)), last < first};
    }
    TBitImage picture;
    const int width = static_cast<int>(statements.size());
    picture.SetWidth(width);
    picture.SetHeight(height);
    const ColumnRange all{0, width - 1};
    for (int column = 0; column < width; ++column) {
        const Statement &values =
            statements[static_cast<std::size_t>(LineOfColumn(column, all, options.columnOrder))];
        TPixelColumn cells{};
        for (std::size_t byte = 0; byte < bytes; ++byte) {
            TByteGroup eight = CellsOfBits(values[byte]);
            if (rowsOfByte[byte].lastDigitOnTop)
                std::reverse(eight.begin(), eight.end());
            std::memcpy(cells.data() + rowsOfByte[byte].top, eight.data(), eight.size());
        }
        picture.SetColumn(column, cells);
    }
    return picture;
}

// The frames so high of the blocks, which must have as many lines each (counted in the unit's terms),
// and one duration for each when any are given.
DataParseResult FramesOfBlocks(const std::vector<ReadBlock> &blocks, int height,
                               const std::vector<int> &durations, int durationsLine,
                               const DataOptions &options, const std::string &unit)
{
    for (std::size_t frame = 1; frame < blocks.size(); ++frame)
        if (blocks[frame].lines.size() != blocks.front().lines.size())
            return Failure(blocks[frame].line, "Bild " + std::to_string(frame + 1) + " hat " +
                                                   std::to_string(blocks[frame].lines.size()) + " " + unit +
                                                   ", Bild 1 hat " +
                                                   std::to_string(blocks.front().lines.size()) +
                                                   "; alle Bilder brauchen gleich viele");
    if (durationsLine > 0 && durations.size() != blocks.size())
        return Failure(durationsLine, std::to_string(durations.size()) + " Dauern für " +
                                          std::to_string(blocks.size()) +
                                          " Bilder; erwartet wird eine je Bild");

    DataParseResult result;
    result.ok = true;
    for (std::size_t frame = 0; frame < blocks.size(); ++frame) {
        Frame read;
        read.picture = PictureOfStatements(blocks[frame].lines, height, options);
        if (!durations.empty())
            read.duration = durations[frame];
        result.frames.push_back(std::move(read));
    }
    return result;
}

} // namespace

DataParseResult ParseDataText(std::string_view text, const DataOptions &options)
{
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    if (IsArrayText(text)) {
        const ArrayTextRead read = ReadArrayText(text);
        if (!read.ok)
            return Failure(read.errorLine, read.error);
        return FramesOfBlocks(read.blocks, HeightOfBytes(read.bytesPerColumn), read.durations,
                              read.durationsLine, options, "Spalten");
    }
    // Labelled frames only where a frame's label stands; any other text is one picture, whatever its
    // labels, as it always was.
    const bool labelled = HasFrameLabel(text);

    std::vector<ReadBlock> blocks(labelled ? 0 : 1);
    std::vector<int> durations;
    int durationsLine = 0;
    bool inDurations = false;
    // Every Data line of the picture holds as many values as the first: one for every eight rows.
    int valuesPerStatement = 0;
    int statementsSoFar = 0;
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = TakeLine(text);
        if (labelled) {
            const std::string_view label = LabelName(line);
            if (IsFrameLabel(label)) {
                if (static_cast<int>(blocks.size()) == MostFrames)
                    return Failure(number, "mehr als 1000 Bilder; erwartet werden höchstens 1000");
                blocks.push_back({number, {}});
                inDurations = false;
                continue;
            }
            if (IsDurationLabel(label)) {
                inDurations = true;
                durationsLine = number;
                continue;
            }
            if (!label.empty()) {
                inDurations = false;
                continue;
            }
        }
        if (inDurations) {
            const std::string_view statement = SkipSpaces(line);
            if (statement.empty() || IsComment(statement))
                continue;
            if (!StartsWithWord(statement, "data"))
                return Failure(number,
                               "erwartet wird eine Data-Zeile mit den Dauern, etwa „Data 100% , 250%“");
            const LineResult read = ReadDurations(statement.substr(4), durations);
            if (!read.error.empty())
                return Failure(number, read.error);
            continue;
        }
        const LineResult read = ReadLine(line);
        if (!read.error.empty())
            return Failure(number, read.error);
        if (!read.statement)
            continue;
        if (blocks.empty())
            return Failure(
                number, "eine Data-Zeile vor dem ersten Bild; erwartet wird zuerst eine Marke wie „Bild1:“");
        if (valuesPerStatement == 0)
            valuesPerStatement = read.values;
        if (read.values != valuesPerStatement)
            return Failure(number, UnequalValues(read.values, valuesPerStatement, statementsSoFar));
        ++statementsSoFar;
        std::vector<Statement> &statements = blocks.back().lines;
        if (static_cast<int>(statements.size()) == TBitImage::MaxWidth)
            return Failure(number, "mehr als " + MostColumns + " Data-Zeilen; erwartet werden höchstens " +
                                       MostColumns + ", eine je Spalte");
        statements.push_back(*read.statement);
    }
    if (blocks.front().lines.empty())
        return labelled ? Failure(blocks.front().line, "Bild 1 hat keine Data-Zeile")
                        : Failure(0, "Keine Data-Zeile gefunden: erwartet wird mindestens eine Zeile wie " +
                                         Quoted(EmptyColumnLine));
    return FramesOfBlocks(blocks, HeightOfBytes(valuesPerStatement), durations, durationsLine, options,
                          "Data-Zeilen");
}
