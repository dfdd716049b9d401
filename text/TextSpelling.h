// What the writers and both readers of the text spell alike: the line break, the labels of a text of
// several frames, the durations' array name, and the characters the readers scan for. Kept in one
// place so that what is written is what is read back.
#pragma once

#include <string>
#include <string_view>

// Every text joins its lines by CR LF, none after the last.
constexpr std::string_view LineBreak = "\r\n";

// A frame's block starts with "Bild<k>:" (k from 1), and the durations follow "Dauer:". The readers
// take both in any case.
constexpr std::string_view FrameLabelWord = "Bild";
constexpr std::string_view DurationsLabelWord = "Dauer";

// The durations' array is named after the frames' array with this ending.
constexpr std::string_view DurationsSuffix = "_dauer_ms";
inline bool IsDurationsName(std::string_view name)
{
    return name.size() >= DurationsSuffix.size() &&
           name.substr(name.size() - DurationsSuffix.size()) == DurationsSuffix;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// An ASCII letter in lower case; any other character as it is.
inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Letters of a name in BASIC, C and Python: ASCII letters and "_".
inline bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// The value of a hex digit in either case; -1 for any other character.
inline int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A piece of the text as a message quotes it: „text“.
inline std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// What a reader says of a line that holds another number of values than the lines before it: "2 Werte,
// die Zeilen davor haben 4; jede Zeile braucht gleich viele".
inline std::string UnequalValues(int values, int valuesBefore, int linesBefore)
{
    return std::to_string(values) + (values == 1 ? " Wert, " : " Werte, ") +
           (linesBefore == 1 ? "die Zeile davor hat " : "die Zeilen davor haben ") +
           std::to_string(valuesBefore) + "; jede Zeile braucht gleich viele";
}
