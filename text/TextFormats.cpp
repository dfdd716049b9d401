// Each format's lines: the bytes of a column come from ColumnBytes, the order of the lines from
// ColumnOfLine, so the formats differ only in how a value and its surroundings are spelt.
#include "text/TextFormats.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::size_t MostNameLength = 64;
// Durations and array sizes stand this many to a line.
constexpr std::size_t NumbersPerLine = 8;

constexpr std::array<TextFormatInfo, 5> Formats{{
    {TextFormat::BasicBinary, "basic", "BASIC binär (&B)", "bas"},
    {TextFormat::BasicHex, "basic-hex", "BASIC hexadezimal (&H)", "bas"},
    {TextFormat::BasicDecimal, "basic-dec", "BASIC dezimal", "bas"},
    {TextFormat::CArray, "c", "C-Array", "h"},
    {TextFormat::Python, "python", "Python", "py"},
}};

const std::string DurationsNameFault =
    "auf " + Quoted(DurationsSuffix) + " endet nur der Name des Arrays mit den Dauern";

// Keywords of C (to C23, with GNU C's typeof), C++ (to C++20) and Python 3, and the word the Python
// text itself uses.
constexpr std::string_view ReservedNames[] = {
    "alignas",     "alignof",  "and",        "and_eq",    "as",       "asm",          "assert",
    "async",       "auto",     "await",      "bitand",    "bitor",    "bool",         "break",
    "bytes",       "case",     "catch",      "char",      "char16_t", "char32_t",     "class",
    "compl",       "const",    "const_cast", "constexpr", "continue", "decltype",     "def",
    "default",     "del",      "delete",     "do",        "double",   "dynamic_cast", "elif",
    "else",        "enum",     "except",     "explicit",  "export",   "extern",       "False",
    "false",       "finally",  "float",      "for",       "friend",   "from",         "global",
    "goto",        "if",       "import",     "in",        "inline",   "int",          "is",
    "lambda",      "long",     "mutable",    "namespace", "new",      "noexcept",     "None",
    "nonlocal",    "not",      "not_eq",     "nullptr",   "operator", "or",           "or_eq",
    "pass",        "private",  "protected",  "public",    "raise",    "register",     "reinterpret_cast",
    "restrict",    "return",   "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",   "switch",     "template",  "this",     "thread_local", "throw",
    "True",        "true",     "try",        "typedef",   "typeid",   "typename",     "union",
    "unsigned",    "using",    "virtual",    "void",      "volatile", "wchar_t",      "while",
    "with",        "xor",      "xor_eq",     "yield",     "char8_t",  "concept",      "consteval",
    "constinit",   "co_await", "co_return",  "co_yield",  "requires", "typeof",       "typeof_unqual",
};

using Names = std::vector<std::string>;

// Every name made of one piece of each list in turn: {"", "u"}, {"int"}, {"8", "16"} gives int8,
// int16, uint8 and uint16. The families of names below are regular, so they are made rather than
// listed.
Names Joined(std::initializer_list<Names> lists)
{
    Names names{""};
    for (const Names &pieces : lists) {
        Names longer;
        for (const std::string &name : names)
            for (const std::string &piece : pieces)
                longer.push_back(name + piece);
        names = std::move(longer);
    }
    return names;
}

// Whether C and C++ keep the name for the compiler and its library, for any use.
bool IsReservedIdentifier(std::string_view name)
{
    return name.find("__") != std::string_view::npos ||
           (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

using TakenNames = std::map<std::string, const char *, std::less<>>;

// Each name that the C text's headers or its compilers already give a meaning, with the reason
// said for it. The C text is meant to be included beside other code: a name its own headers take
// would stop that code from compiling, or turn into a number under the preprocessor.
const TakenNames &NamesTakenInC()
{
    static const TakenNames taken = [] {
        TakenNames made;
        const auto add = [&made](const Names &names, const char *reason) {
            for (const std::string &name : names)
                made.emplace(name, reason);
        };
        // <stdint.h>'s types and macros; avr-libc has 24-bit ones too.
        const char *stdint = "den Namen belegt schon <stdint.h>, den der C-Text einbindet";
        const Names bits{"8", "16", "24", "32", "64"};
        const Names ends{"_MIN", "_MAX", "_C", "_WIDTH"};
        add(Joined({{"", "u"}, {"int"}, Joined({{"", "_least", "_fast"}, bits}), {"_t"}}), stdint);
        add(Joined({{"", "u"}, {"intptr_t", "intmax_t"}}), stdint);
        add(Joined({{"", "U"}, {"INT"}, Joined({{"", "_LEAST", "_FAST"}, bits}), ends}), stdint);
        add(Joined({{"", "U"}, {"INTPTR", "INTMAX"}, ends}), stdint);
        add(Joined({{"PTRDIFF", "SIG_ATOMIC", "SIZE", "WCHAR", "WINT"}, {"_MIN", "_MAX", "_WIDTH"}}), stdint);
        // <avr/pgmspace.h> and the headers it brings along (<inttypes.h>, <stddef.h>): its macros, its
        // types and the flash versions of the string functions.
        const char *pgmspace = "den Namen belegt schon <avr/pgmspace.h> samt seinen Headern, den der C-Text "
                               "für PROGMEM einbindet";
        add({"PROGMEM", "PGM_P", "PGM_VOID_P", "PSTR", "NULL", "size_t", "ptrdiff_t", "max_align_t",
             "offsetof", "int_farptr_t", "uint_farptr_t", "pgm_get_far_address", "strtok_rP"},
            pgmspace);
        add(Joined({{"pgm_read_"}, {"byte", "word", "dword", "float", "ptr"}, {"", "_near", "_far"}}),
            pgmspace);
        const Names formats = Joined({{"PRI", "SCN"}, {"d", "i", "o", "u", "x", "X"}});
        add(Joined({formats, Joined({{"", "LEAST", "FAST"}, bits})}), pgmspace);
        add(Joined({formats, {"MAX", "PTR"}}), pgmspace);
        add(Joined({{"memchr",  "memcmp",    "memccpy", "memcpy",  "memmem",     "memrchr",     "strcat",
                     "strchr",  "strchrnul", "strcmp",  "strcpy",  "strcasecmp", "strcasestr",  "strcspn",
                     "strlcat", "strlcpy",   "strlen",  "strnlen", "strncmp",    "strncasecmp", "strncat",
                     "strncpy", "strpbrk",   "strrchr", "strsep",  "strspn",     "strstr",      "strtok"},
                    {"_P", "_PF"}}),
            pgmspace);
        add({"AVR", "linux", "unix"},
            "den Namen setzt der Compiler schon als Makro (avr-gcc AVR, gcc linux und unix)");
        return made;
    }();
    return taken;
}

// Why C and C++, the C text's headers or its compilers already take the name, or nullptr when none
// does.
const char *TakenNameFault(std::string_view name)
{
    if (IsReservedIdentifier(name))
        return "Namen, die „__“ enthalten oder mit „_“ und einem Großbuchstaben beginnen, sind C und C++ "
               "vorbehalten";
    const auto taken = NamesTakenInC().find(name);
    return taken != NamesTakenInC().end() ? taken->second : nullptr;
}

bool IsBasic(TextFormat format)
{
    return format == TextFormat::BasicBinary || format == TextFormat::BasicHex ||
           format == TextFormat::BasicDecimal;
}

std::string Number(long long value) { return std::to_string(value); }

// The C qualifier that puts an array into the AVR's flash, with its leading space.
std::string FlashMark(const OutputFormat &output) { return output.progmem ? " PROGMEM" : ""; }

// Lines of the numbers, eight to a line: each line opens alike, its numbers stand apart by the
// separator, each followed by its mark ("    10, 20," or "Data 100% , 250%").
void AppendNumberLines(std::vector<std::string> &lines, const std::vector<int> &numbers,
                       std::string_view opening, std::string_view separator, std::string_view mark)
{
    for (std::size_t first = 0; first < numbers.size(); first += NumbersPerLine) {
        std::string line(opening);
        for (std::size_t i = first; i < std::min(numbers.size(), first + NumbersPerLine); ++i) {
            if (i > first)
                line += separator;
            line += Number(numbers[i]);
            line += mark;
        }
        lines.push_back(std::move(line));
    }
}

// A line whose values are two hex digits each, so that every line is as long: the line with every
// value 00, and where each value's digits stand.
struct HexLinePattern {
    std::string line;
    std::array<std::size_t, 4> valueAt{};
};

HexLinePattern PatternOf(TextFormat format, std::string_view indent, int bytes)
{
    const bool basic = IsBasic(format);
    HexLinePattern pattern;
    pattern.line = basic ? std::string("Data ") : std::string(indent);
    for (std::size_t byte = 0; byte < static_cast<std::size_t>(bytes); ++byte) {
        if (basic)
            pattern.line += byte == 0 ? " &H" : " ,  &H";
        else
            pattern.line += byte == 0 ? "0x" : " 0x";
        pattern.valueAt[byte] = pattern.line.size();
        pattern.line += basic ? "00" : "00,";
    }
    return pattern;
}

// Every byte's two upper-case hex digits, and its decimal line pieces: "Data  128" as the line's first
// value, " ,  128" after it, each in a fixed block that is copied whole and counted by its length.
struct NumberSpellings {
    struct Piece {
        std::array<char, 16> text;
        std::size_t length;
    };
    std::array<std::array<char, 2>, 256> hex{};
    std::array<Piece, 256> firstDecimal{};
    std::array<Piece, 256> nextDecimal{};

    NumberSpellings()
    {
        for (unsigned value = 0; value < 256; ++value) {
            hex[value] = {"0123456789ABCDEF"[value >> 4u], "0123456789ABCDEF"[value & 15u]};
            const auto piece = [value](const std::string &lead) {
                const std::string text = lead + std::to_string(value);
                Piece made{{}, text.size()};
                std::copy(text.begin(), text.end(), made.text.begin());
                return made;
            };
            firstDecimal[value] = piece("Data  ");
            nextDecimal[value] = piece(" ,  ");
        }
    }
};
const NumberSpellings Spelt;
constexpr std::size_t PieceSlack = sizeof(NumberSpellings::Piece::text);

char *Put(char *out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// "Data  0 ,  128 ,  0 ,  1": the one format whose lines differ in length. Writes up to a block
// past the line's end.
char *PutDecimalLine(char *out, const TColumnBytes &bytes, int count)
{
    for (std::size_t byte = 0; byte < static_cast<std::size_t>(count); ++byte) {
        const NumberSpellings::Piece &piece =
            byte == 0 ? Spelt.firstDecimal[bytes[0]] : Spelt.nextDecimal[bytes[byte]];
        std::copy(piece.text.begin(), piece.text.end(), out);
        out += piece.length;
    }
    return out;
}

} // namespace

const std::array<TextFormatInfo, 5> &AllTextFormats() { return Formats; }

const TextFormatInfo &InfoOf(TextFormat format)
{
    return *std::find_if(Formats.begin(), Formats.end(),
                         [format](const TextFormatInfo &info) { return info.format == format; });
}

std::optional<TextFormat> TextFormatNamed(std::string_view commandName)
{
    for (const TextFormatInfo &info : Formats)
        if (commandName == info.commandName)
            return info.format;
    return std::nullopt;
}

const char *ArrayNameFault(std::string_view name)
{
    const bool identifier =
        !name.empty() && name.size() <= MostNameLength && IsLetter(name.front()) &&
        std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); });
    if (!identifier ||
        std::find(std::begin(ReservedNames), std::end(ReservedNames), name) != std::end(ReservedNames))
        return "erlaubt sind Buchstaben, Ziffern und _, nicht am Anfang eine Ziffer, "
               "höchstens 64 Zeichen, kein Schlüsselwort von C, C++ oder Python";
    if (const char *taken = TakenNameFault(name))
        return taken;
    if (IsDurationsName(name))
        return DurationsNameFault.c_str();
    // Letters only here, so setting bit 5 makes them lower case.
    if (name.size() == 3 && (name[0] | 0x20) == 'r' && (name[1] | 0x20) == 'e' && (name[2] | 0x20) == 'm')
        return "„rem“ leitet in BASIC einen Kommentar ein, der Python-Text wäre nicht wieder lesbar";
    return nullptr;
}

bool IsArrayName(std::string_view name) { return ArrayNameFault(name) == nullptr; }

std::vector<std::string> HeaderLines(const OutputFormat &output, int frames, int columns, int height)
{
    switch (output.format) {
    case TextFormat::CArray: {
        std::vector<std::string> lines{"#include <stdint.h>"};
        if (output.progmem)
            lines.emplace_back("#include <avr/pgmspace.h>");
        lines.emplace_back();
        const std::string size =
            frames > 1 ? "[" + Number(frames) + "][" + Number(1LL * BytesPerColumn(height) * columns) + "]"
                       : "[]";
        lines.push_back("const uint8_t " + output.name + size + FlashMark(output) + " = {");
        return lines;
    }
    case TextFormat::Python:
        return {output.name + (frames > 1 ? " = [" : " = bytes((")};
    default:
        return {};
    }
}

std::vector<std::string> BlockOpening(const OutputFormat &output, int frames, int frame, int duration)
{
    if (frames < 2)
        return {};
    const std::string label = std::string(FrameLabelWord) + Number(frame + 1);
    switch (output.format) {
    case TextFormat::CArray:
        return {"    { // " + label + ", " + Number(duration) + " ms"};
    case TextFormat::Python:
        return {"    bytes((  # " + label + ", " + Number(duration) + " ms"};
    default:
        return {label + ": ' " + Number(duration) + " ms"};
    }
}

std::vector<std::string> BlockClosing(const OutputFormat &output, int frames)
{
    if (frames < 2)
        return {};
    switch (output.format) {
    case TextFormat::CArray:
        return {"    },"};
    case TextFormat::Python:
        return {"    )),"};
    default:
        return {};
    }
}

std::vector<std::string> FooterLines(const OutputFormat &output, const std::vector<int> &durations)
{
    const bool several = durations.size() > 1;
    const std::string durationsName = output.name + std::string(DurationsSuffix);
    std::vector<std::string> lines;
    switch (output.format) {
    case TextFormat::CArray:
        lines.emplace_back("};");
        if (several) {
            lines.emplace_back();
            lines.push_back("const uint16_t " + durationsName + "[" +
                            Number(static_cast<long long>(durations.size())) + "]" + FlashMark(output) +
                            " = {");
            AppendNumberLines(lines, durations, "    ", " ", ",");
            lines.emplace_back("};");
        }
        return lines;
    case TextFormat::Python:
        lines.emplace_back(several ? "]" : "))");
        if (several) {
            lines.push_back(durationsName + " = [");
            AppendNumberLines(lines, durations, "    ", " ", ",");
            lines.emplace_back("]");
        }
        return lines;
    default:
        if (several) {
            // READable after the label: "Data 100% , 250%", eight to a line.
            lines.push_back(std::string(DurationsLabelWord) + ": ' Millisekunden je Bild");
            AppendNumberLines(lines, durations, "Data ", " , ", "%");
        }
        return lines;
    }
}

void AppendFormatLines(std::string &text, const TBitImage &picture, ColumnRange range,
                       const DataOptions &options, const OutputFormat &output, int frames)
{
    if (output.format == TextFormat::BasicBinary) {
        AppendDataLines(text, picture, range, options);
        return;
    }
    const int lines = range.last - range.first + 1;
    const int height = picture.Height();
    const int bytes = BytesPerColumn(height);
    const auto bytesOfLine = [&](int line) {
        return ColumnBytes(picture.Word(ColumnOfLine(line, range, options.columnOrder)), options.mirror,
                           options.mirrorBits, height);
    };
    const std::size_t start = text.size();
    if (output.format == TextFormat::BasicDecimal) {
        // At most "Data " and the values of three digits with their separators, and room for the
        // last piece's whole block.
        const std::size_t mostPerLine =
            5 + 1 + 3 + static_cast<std::size_t>(bytes - 1) * (4 + 3) + LineBreak.size();
        text.resize(start + static_cast<std::size_t>(lines) * mostPerLine + PieceSlack);
        char *out = text.data() + start;
        for (int line = 0; line < lines; ++line) {
            if (line > 0)
                out = Put(out, LineBreak);
            out = PutDecimalLine(out, bytesOfLine(line), bytes);
        }
        text.resize(static_cast<std::size_t>(out - text.data()));
        return;
    }
    // Lines of one length: the pattern copied, the digits put in.
    const HexLinePattern pattern = PatternOf(output.format, frames > 1 ? "        " : "    ", bytes);
    const std::size_t stride = pattern.line.size() + LineBreak.size();
    text.resize(start + static_cast<std::size_t>(lines) * stride - LineBreak.size());
    char *out = text.data() + start;
    for (int line = 0; line < lines; ++line, out += stride) {
        std::copy(pattern.line.begin(), pattern.line.end(), out);
        const TColumnBytes values = bytesOfLine(line);
        for (std::size_t byte = 0; byte < static_cast<std::size_t>(bytes); ++byte)
            std::copy_n(Spelt.hex[values[byte]].begin(), 2, out + pattern.valueAt[byte]);
        if (line + 1 < lines)
            Put(out + pattern.line.size(), LineBreak);
    }
}
