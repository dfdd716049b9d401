// Reading the arguments with getopt_long: a value follows its option as the next argument or after
// "=" ("--format c", "--format=c"), and the arguments are taken in the order given.
#include "zarnit-convert/CommandLine.h"

#include "model/Frame.h"
#include "text/TextSpelling.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace {

// What getopt_long gives for each option; the short options stand for themselves.
enum OptionCode : int {
    // Long-only options start at 256, so their codes can never equal a character that getopt_long
    // returns for a short option, '?', ':' or InputCode; each following name counts up by one.
    Mirror = 256,
    Trim,
    MirrorBits,
    LeftToRight,
    Progmem,
    Format,
    Name,
    ToImage,
    Threshold,
    Dither,
    Text,
    Font,
    Scale,
    Spacing,
    Offset,
    Height,
    Sketch,
    Modules,
    Panels,
    Board,
    Speed,
    Brightness,
    Send,
    FrameNumber,
    Version,
    // These two use their letters because getopt_long returns the short option's character for
    // "-h" and "-o"; LongOptions maps "--help" to the same code, so both spellings reach one case.
    Help = 'h',
    Output = 'o',
};

// In '-' mode every argument that is no option comes back as code 1, in its place among the options.
constexpr int InputCode = 1;
// With ':' first, a missing value is told apart from an unknown option.
constexpr const char *ShortOptions = "-:ho:";

// The last field of each entry is the code getopt_long returns; with a null flag pointer that code
// is the function's return value. The all-null entry ends the table, and IsWholeLongOption's loop
// stops on it too.
const option LongOptions[] = {
    {"mirror", no_argument, nullptr, Mirror},
    {"trim", no_argument, nullptr, Trim},
    {"mirror-bits", no_argument, nullptr, MirrorBits},
    {"left-to-right", no_argument, nullptr, LeftToRight},
    {"progmem", no_argument, nullptr, Progmem},
    {"format", required_argument, nullptr, Format},
    {"name", required_argument, nullptr, Name},
    {"to-image", required_argument, nullptr, ToImage},
    {"threshold", required_argument, nullptr, Threshold},
    {"dither", no_argument, nullptr, Dither},
    {"text", required_argument, nullptr, Text},
    {"font", required_argument, nullptr, Font},
    {"scale", required_argument, nullptr, Scale},
    {"spacing", required_argument, nullptr, Spacing},
    {"offset", required_argument, nullptr, Offset},
    {"height", required_argument, nullptr, Height},
    {"sketch", required_argument, nullptr, Sketch},
    {"modules", required_argument, nullptr, Modules},
    {"panels", required_argument, nullptr, Panels},
    {"board", required_argument, nullptr, Board},
    {"speed", required_argument, nullptr, Speed},
    {"brightness", required_argument, nullptr, Brightness},
    {"send", required_argument, nullptr, Send},
    {"frame", required_argument, nullptr, FrameNumber},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

// The four options, in the order of the window's boxes.
const std::map<int, bool DataOptions::*> OptionFlags = {
    {Mirror, &DataOptions::mirror},
    {Trim, &DataOptions::trim},
    {MirrorBits, &DataOptions::mirrorBits},
    {LeftToRight, &DataOptions::columnOrder},
};

// getopt_long takes any unambiguous beginning of a long option's name ("--tri"); only whole names
// are ours, so that a new option never changes what an old abbreviation meant.
bool IsWholeLongOption(const std::string &argument)
{
    // Short options, clusters, a lone "-" and input words all pass; only an argument starting with
    // "--" is looked up.
    if (argument.compare(0, 2, "--") != 0)
        return true;
    // For "--format=c" the '=' is at index 8, so the name is the 6 characters from index 2,
    // "format"; without '=' find returns npos, and npos minus 2 as the length takes the rest of
    // the argument.
    const std::string name = argument.substr(2, argument.find('=') - 2);
    for (const option *known = LongOptions; known->name; ++known)
        if (name == known->name)
            return true;
    // An abbreviation such as "--tri" matches no entry, so ParseCommandLine rejects it even though
    // getopt_long read it as --trim.
    return false;
}

// An option's number: what a message calls it, what it may be, and where it goes.
template <class Target> struct NumberOption {
    // meaning is the word an error message uses for the value; least and most bound it, both
    // included; field is the int member of Target that a valid value is written to.
    const char *meaning;
    int least;
    int most;
    int Target::*field;
};

// The numbers of a text's look.
const std::map<int, NumberOption<PixelTextOptions>> TextNumbers = {
    {Scale,
     {"Vergrößerung", PixelTextOptions::MinScale, PixelTextOptions::MaxScale, &PixelTextOptions::scale}},
    {Spacing, {"Abstand", 0, PixelTextOptions::MaxSpacing, &PixelTextOptions::spacing}},
    {Offset,
     {"Versatz", -PixelTextOptions::MaxOffset, PixelTextOptions::MaxOffset, &PixelTextOptions::offset}},
};

// The numbers of a sign. Both counts are the sign's count, each in the range of its display.
const std::map<int, NumberOption<SignChoices>> &SignNumbers()
{
    // Built once, on the first call, from the two displays' infos, so the count ranges come from
    // InfoOf. Modules and Panels both write the same count field; ParseCommandLine later rejects
    // whichever one does not belong to the chosen display.
    static const std::map<int, NumberOption<SignChoices>> numbers = [] {
        const SignDisplayInfo &modules = InfoOf(SignDisplay::Max7219);
        const SignDisplayInfo &panels = InfoOf(SignDisplay::P10);
        return std::map<int, NumberOption<SignChoices>>{
            {Modules, {"Zahl der Module", modules.leastCount, modules.mostCount, &SignChoices::count}},
            {Panels, {"Zahl der Panels", panels.leastCount, panels.mostCount, &SignChoices::count}},
            {Speed, {"Tempo", SignChoices::LeastSpeed, SignChoices::MostSpeed, &SignChoices::speed}},
            {Brightness,
             {"Helligkeit", SignChoices::LeastBrightness, SignChoices::MostBrightness,
              &SignChoices::brightness}},
        };
    }();
    return numbers;
}

// The names a table of displays or boards knows, as a message lists them: "max7219 und p10".
template <class Table> std::string KnownNames(const Table &table)
{
    // For three names a, b and c this gives "a, b und c"; for two, "a und b"; for one, just that
    // name; an empty table gives an empty string.
    std::string names;
    for (std::size_t i = 0; i < table.size(); ++i)
        names += std::string(i == 0 ? "" : i + 1 == table.size() ? " und " : ", ") + table[i].commandName;
    return names;
}

// The options that take a name rather than a value.
bool TakesAName(int code) { return code == Output || code == ToImage || code == Font || code == Send; }

// A number as the dialogs' boxes take it: a whole number from least to most.
std::optional<int> NumberIn(const std::string &value, int least, int most)
{
    // A leading minus counts only when least is negative; for a range from 0 a value like "-3"
    // fails the digit test below.
    const std::size_t sign = least < 0 && value.compare(0, 1, "-") == 0 ? 1 : 0;
    // No more digits than the largest number has: "0128" is no threshold.
    const std::size_t digits = std::to_string(std::max(most, -least)).size();
    // With least -32 and most 32, two digits are allowed, so "-32" passes; "-", "-032", "+5",
    // "1e2" and an empty value all fail.
    if (value.size() == sign || value.size() - sign > digits ||
        value.find_first_not_of("0123456789", sign) != std::string::npos)
        return std::nullopt;
    // Only digits with an optional minus reach atoi. The range test then rejects a number of
    // allowed length outside least to most, such as 300 for a range of 0 to 255.
    const int number = std::atoi(value.c_str());
    if (number < least || number > most)
        return std::nullopt;
    return number;
}

// The message quotes the value as it was typed and names both ends of the range.
std::string NoNumber(const std::string &value, const char *meaning, int least, int most)
{
    return Quoted(value) + " taugt nicht als " + meaning + "; erlaubt sind ganze Zahlen von " +
           std::to_string(least) + " bis " + std::to_string(most);
}

// Puts the number into its place in the target; returns why the value is none, or nothing.
template <class Target>
std::string TakeNumber(const NumberOption<Target> &option, const std::string &value, Target &target)
{
    // On a bad value the target keeps what it had and the message is returned; an empty string
    // means success, which callers test with empty().
    const std::optional<int> given = NumberIn(value, option.least, option.most);
    if (!given)
        return NoNumber(value, option.meaning, option.least, option.most);
    target.*option.field = *given;
    return {};
}

// The two characters "\n" start a new line, as a line break does.
std::string WithLineBreaks(std::string text)
{
    // Each search resumes one place after the line break just written, so that character is never
    // looked at again; a backslash before the pair is no escape, so backslash, backslash, n
    // becomes a backslash and a line break.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

// Each argument getopt_long reads is first checked for an abbreviated long option, then looked up
// in the flag table, the text-number table and the sign-number table, and only then handled by the
// switch. After the loop, the combinations are checked in a fixed order: frame, send, sign
// options, sketch, text, to-image, inputs. The first rule that fails is the only one reported, in
// usageError, with the command filled as far as it got.
CommandLineResult ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLineResult result;
    Command &command = result.command;
    // The lambda returns result by value, so each "return fail(...)" ends the parse with the
    // message set.
    const auto fail = [&result](const std::string &error) {
        result.usageError = error;
        return result;
    };
    // getopt_long wants the arguments as main has them, after the program's name.
    std::vector<std::string> words{"zarnit-convert"};
    // argv points into the strings that words owns, so words must stay untouched until the loop
    // ends; the trailing null is the argv[argc] that main would get, and argc does not count it.
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    optind = 0; // from the start, as if never called before
    opterr = 0; // the errors are ours, in German
    bool outputGiven = false;
    // Shared by --threshold and --dither, so together they may appear only once.
    bool conversionGiven = false;
    std::optional<std::string> text;
    std::optional<std::string> font;
    PixelTextOptions look;
    // These only record that an option was present; the checks after the loop use them to reject
    // combinations.
    bool lookGiven = false;
    bool heightGiven = false;
    bool textFormatGiven = false;
    std::optional<SignDisplay> display;
    SignChoices sign;
    std::set<int> signOptions; // the sign's options given, --sketch aside
    std::optional<std::string> port;
    std::optional<int> frame;
    for (;;) {
        // The argument getopt_long is about to read (optind is 0 only before the first); a cluster
        // of short options keeps its place until its last letter is read.
        const std::size_t next = static_cast<std::size_t>(std::max(optind, 1));
        // For "--format c" this holds "--format" when the call reads it, and the messages quote
        // it; past the last word it is empty.
        const std::string argument = next < words.size() ? words[next] : "";
        // No long-index pointer is passed, because the returned code alone says which option was
        // read.
        const int code = getopt_long(argc, argv.data(), ShortOptions, LongOptions, nullptr);
        if (code == -1)
            break;
        // Catches the abbreviations that getopt_long accepts: for "--tri" the code is Trim, but
        // the argument is not a whole name. An unknown "--foo" also lands here, with the same
        // message as the default case.
        if (code != InputCode && !IsWholeLongOption(argument))
            return fail("unbekannte Option " + Quoted(argument));
        // The four flags take no value and only set their DataOptions member to true, so giving
        // one twice changes nothing.
        if (const auto flag = OptionFlags.find(code); flag != OptionFlags.end()) {
            command.options.*flag->second = true;
            continue;
        }
        // optarg is null for an option without a value, and an empty string stands in its place.
        // With '-' first in ShortOptions, a non-option word comes back as InputCode with optarg
        // set to the word, so the InputCode case takes its input from here.
        const std::string value = optarg ? optarg : "";
        if (const auto number = TextNumbers.find(code); number != TextNumbers.end()) {
            if (const std::string error = TakeNumber(number->second, value, look); !error.empty())
                return fail(error);
            // A repeated number option overwrites the earlier value: --scale 2 --scale 3 leaves 3.
            lookGiven = true;
            continue;
        }
        if (const auto number = SignNumbers().find(code); number != SignNumbers().end()) {
            if (const std::string error = TakeNumber(number->second, value, sign); !error.empty())
                return fail(error);
            // The codes are kept, not the values, so the later checks can see which sign options
            // were given at all.
            signOptions.insert(code);
            continue;
        }
        switch (code) {
        case InputCode:
            command.inputs.push_back(value);
            break;
        // Help and Version return at once, so later arguments, even wrong ones, are never read; a
        // bad argument before them has already failed.
        case Help:
            command.kind = Command::Kind::Help;
            return result;
        case Version:
            command.kind = Command::Kind::Version;
            return result;
        case Progmem:
            command.text.progmem = true;
            textFormatGiven = true;
            break;
        case Name:
            // A non-null result is the reason the name is refused, and it goes into the message.
            if (const char *fault = ArrayNameFault(value))
                return fail(Quoted(value) + " taugt nicht als Name: " + fault);
            command.text.name = value;
            textFormatGiven = true;
            break;
        case Format:
            if (const std::optional<TextFormat> format = TextFormatNamed(value))
                command.text.format = *format;
            else
                return fail("unbekanntes Format " + Quoted(value) +
                            "; bekannt sind basic, basic-hex, basic-dec, c und python");
            textFormatGiven = true;
            break;
        case Sketch:
            // A second --sketch replaces the first; an unknown name fails with the list from
            // KnownNames.
            display = SignDisplayNamed(value);
            if (!display)
                return fail("unbekannte Anzeige " + Quoted(value) + "; bekannt sind " +
                            KnownNames(AllSignDisplays()));
            break;
        case Board:
            if (const std::optional<SignBoard> board = SignBoardNamed(value))
                sign.board = *board;
            else
                return fail("unbekanntes Board " + Quoted(value) + "; bekannt sind " +
                            KnownNames(AllSignBoards()));
            // The board counts as a sign option, so it too requires --sketch.
            signOptions.insert(code);
            break;
        case Threshold:
        // Both options pass the once-only test first; --dither takes no value and leaves the
        // threshold field as it was.
        case Dither: {
            if (conversionGiven)
                return fail("nur eines von --threshold und --dither, und nur einmal");
            conversionGiven = true;
            command.conversion.rule = code == Dither ? CellRule::Dither : CellRule::Threshold;
            if (code == Dither)
                break;
            // Only --threshold reaches this point, and its value follows the same digit and range
            // rules as every other number.
            const std::optional<int> threshold = NumberIn(value, LeastThreshold, MostThreshold);
            if (!threshold)
                return fail(NoNumber(value, "Schwelle", LeastThreshold, MostThreshold));
            command.conversion.threshold = *threshold;
            break;
        }
        case Height: {
            // NumberIn admits any whole number from 8 to MaxHeight, and IsHeight then decides
            // which of those are allowed; a value that fails either test gets the same message.
            const std::optional<int> rows = NumberIn(value, 8, TBitImage::MaxHeight);
            if (!rows || !TBitImage::IsHeight(*rows))
                return fail(Quoted(value) + " taugt nicht als Höhe; erlaubt sind 8, 16, 24 und 32");
            command.height = *rows;
            heightGiven = true;
            break;
        }
        case Send:
            // The port is taken as given; a repeated --send keeps the last one.
            port = value;
            break;
        case FrameNumber:
            // The frame is counted from 1, and LiveTarget later uses 1 when no --frame was given.
            frame = NumberIn(value, 1, MostFrames);
            if (!frame)
                return fail(NoNumber(value, "Bildnummer", 1, MostFrames));
            break;
        case Text:
            text = WithLineBreaks(value);
            break;
        case Font:
            font = value;
            break;
        case Output:
        case ToImage:
            // -o and --to-image share one flag, so only one of them may appear, and only once;
            // only --to-image also changes the kind of command.
            if (outputGiven)
                return fail("nur eines von -o und --to-image, und nur einmal");
            outputGiven = true;
            command.output = value;
            if (code == ToImage)
                command.kind = Command::Kind::ToImage;
            break;
        // Because ShortOptions starts with ':', a missing value comes back as ':' with optopt set
        // to the option's code, so the message can say whether a name or a value is missing: a
        // trailing "--font" asks for a name.
        case ':':
            return fail(Quoted(argument) + " braucht " + (TakesAName(optopt) ? "einen Namen" : "einen Wert") +
                        " dahinter");
        default:
            // Anything else, such as '?' for an unknown short letter, is reported with the
            // argument quoted.
            return fail("unbekannte Option " + Quoted(argument));
        }
    }
    // What follows "--" is read as it is.
    for (int i = optind; i < argc; ++i)
        command.inputs.push_back(words[static_cast<std::size_t>(i)]);
    // A text is one picture; an image's frame is picked only to be sent.
    if (frame && (!port || text))
        return fail("--frame gilt nur mit --send und einem BILD");
    // With --send, the sketch, any output and any text format are refused, at most one input is
    // read, and the frame defaults to 1; --text is still allowed, since --frame with --text
    // already failed above.
    if (port) {
        if (display)
            return fail("--send und --sketch schließen einander aus");
        if (outputGiven)
            return fail("-o und --to-image gelten nicht für --send; das Bild geht an das Board");
        if (textFormatGiven)
            return fail("--format, --name und --progmem gelten nicht für --send");
        if (command.inputs.size() > 1)
            return fail("--send liest höchstens ein Bild");
        command.live = LiveTarget{*port, frame.value_or(1)};
    }
    // Sign options without --sketch fail here, before any display-specific check.
    if (!display && !signOptions.empty())
        return fail("--modules, --panels, --board, --speed und --brightness gelten nur mit --sketch");
    if (display) {
        // Each display counts its own parts; the count of the other is no count of this one.
        const bool modules = *display == SignDisplay::Max7219;
        // With max7219, --panels fails; with p10, --modules fails. When the display's own count
        // option is missing, the count becomes the display's defaultCount from InfoOf.
        if (signOptions.count(modules ? Panels : Modules))
            return fail(modules ? "--panels gilt nur für --sketch p10; MAX7219-Module zählt --modules"
                                : "--modules gilt nur für --sketch max7219; P10-Panels zählt --panels");
        if (!signOptions.count(modules ? Modules : Panels))
            sign.count = InfoOf(*display).defaultCount;
        sign.display = *display;
        // Only --to-image conflicts with --sketch here; -o is accepted, because the help text
        // gives it as the file the program goes to.
        if (command.kind == Command::Kind::ToImage)
            return fail("--sketch und --to-image schließen einander aus");
        if (textFormatGiven)
            return fail("--format, --name und --progmem gelten nicht für --sketch; das Programm trägt sein "
                        "C-Array selbst ein");
        if (command.inputs.size() > 1)
            return fail("--sketch liest höchstens ein Bild");
        command.sketch = sign;
    }
    // Font and look options need --text. --text then needs --font, no conversion and no input
    // file, and it returns before the to-image and input checks, so --text with --to-image or
    // --send is accepted.
    if (!text && (font || lookGiven))
        return fail("--font, --scale, --spacing und --offset gelten nur mit --text");
    if (text) {
        if (!font)
            return fail("--text braucht --font SCHRIFT");
        if (conversionGiven)
            return fail("--threshold und --dither gelten nur für Bilder, nicht für --text");
        if (!command.inputs.empty())
            return fail("--text liest keine Datei, " + Quoted(command.inputs.front()) + " ist zu viel");
        command.fontText = FontText{*text, *font, look};
        return result;
    }
    if (command.kind == Command::Kind::ToImage) {
        if (conversionGiven)
            return fail("--threshold und --dither gelten nur für Bilder, nicht für --to-image");
        // The text says how high its pictures are, by the bytes of its lines.
        if (heightGiven)
            return fail("--height gilt nicht für --to-image; die Höhe kommt aus dem gelesenen Text");
        if (command.inputs.size() > 1)
            return fail("--to-image liest höchstens eine Datei mit Data-Zeilen");
        // With no file given, the to-image input becomes "-", which the help text describes as
        // standard input.
        if (command.inputs.empty())
            command.inputs.push_back("-");
        return result;
    }
    // A plain conversion needs at least one input, and more than one needs -o, which then names a
    // folder.
    if (command.inputs.empty())
        return fail("kein BILD angegeben");
    if (command.inputs.size() > 1 && command.output.empty())
        return fail("mehrere Bilder brauchen -o ORDNER");
    return result;
}

// The help is one static raw string literal, so the pointer stays valid for the program's whole
// run and the backslash in \n is printed as typed.
const char *HelpText()
{
    return R"(Aufruf: zarnit-convert [OPTIONEN] [-o AUSGABE] BILD
       zarnit-convert [OPTIONEN] -o ORDNER BILD...
       zarnit-convert --to-image AUSGABE [OPTIONEN] [DATEI|-]
       zarnit-convert --text TEXT --font SCHRIFT [OPTIONEN] [-o AUSGABE]
       zarnit-convert --sketch ANZEIGE [OPTIONEN] [-o AUSGABE] [BILD|--text ...]
       zarnit-convert --send PORT [--frame K] [OPTIONEN] [BILD|--text ...]

Macht aus einem Bild (PNG, GIF, PBM, PGM oder PPM; - für die Standardeingabe)
die Data-Zeilen, Byte für Byte wie Zarnits Ausgabefenster: eine Zeile je
Pixelspalte, die 32 Pixel einer Spalte als vier Binär-Bytes (mit --height je
acht Zeilen ein Byte), dazu am Ende CR LF. Ein GIF mit mehreren Bildern gibt je
Bild einen Block, der mit „Bild1:“, „Bild2:“ … beginnt, danach unter „Dauer:“
die Dauern in Millisekunden. Das Bild ist so breit wie die Datei, auf eine
gerade Zahl aufgerundet; von einem breiteren Bild zählen die linken 4096
Spalten, von einem höheren die oberen 32 Zeilen (oder so viele, wie --height
sagt; mit einem Hinweis). Die größte Farbe ist Hintergrund, bei einem GIF über
alle Bilder; ein Bild aus einer einzigen dunklen Farbe ist ganz gesetzt.
Zarnits „Öffnen“ macht ein Bild so hoch wie seine Zeilen, auf 8, 16, 24 oder 32
aufgerundet; dieselben Zeilen gibt --height mit dieser Zahl.

Mit --text wird ein Text in einer Pixelschrift zum Bild: jedes Pixel der
Schrift eine Zelle, ohne Glättung; die Oberkante der Schrift liegt in Zeile 0,
das Bild ist so breit wie der Text (auf eine gerade Zahl aufgerundet; von einem
breiteren die linken 4096 Spalten, mit einem Hinweis) und so hoch wie --height.
Zeichen, die der Schrift fehlen, werden genannt und als ihr Ersatzzeichen
gezeichnet, wenn sie eines hat.

Mit --sketch wird das Bild (oder der Text von --text) statt zu Data-Zeilen zu
einem Arduino-Programm (.ino), das es auf einer LED-Anzeige zeigt, wie
„Programm für die Anzeige…“ im Fenster: still, wenn es nicht breiter ist als die
Anzeige, als Lauftext, wenn es breiter ist, mehrere Bilder eines GIFs
nacheinander mit ihren Dauern. Das Programm braucht nur den Arduino-Kern und
seine SPI-Bibliothek. Passt das Bild nicht in den Flash des Boards, wird nichts
geschrieben (Rückgabewert 2).

Mit --send geht das Bild (von einem GIF das erste oder das von --frame, oder
der Text von --text) über die serielle Schnittstelle PORT sofort auf eine
Anzeige, deren Board Zarnits Programm für die Anzeige hat, und bleibt dort
stehen: so viele Spalten von links, wie die Anzeige hat, so hoch wie --height;
die Spalten der Anzeige rechts vom Bild werden dunkel.
Spricht das Board eine andere Version des Protokolls, hat das Bild mehr Zeilen
als die Anzeige, antwortet das Board nicht, lehnt es das Bild ab oder kommt es
auch nach drei Wiederholungen nicht heil an, ist der Rückgabewert 2. --mirror,
--trim, --mirror-bits und --left-to-right ändern daran nichts.

Optionen (wie die Kästchen im Fenster):
  --mirror          "Spiegeln": Zeilen von unten nach oben
  --trim            "Komplette Nullbytes am Anfang und Ende kürzen"
  --mirror-bits     "Bytes intern spiegeln"
  --left-to-right   "Spaltenreihenfolge invertieren": linke Spalte zuerst
  --height H        das Bild H Zeilen hoch: 8, 16, 24 oder 32 (so viele
                    Bytes je Zeile wie H/8); ein höheres Bild wird auf H
                    Zeilen gekürzt, ein niedrigeres bleibt unten leer; nicht
                    mit --to-image, dort gibt der Text die Höhe
  --threshold N     statt der größten Farbe als Hintergrund: "Schwelle" wie in
                    „Bild importieren…“ in Originalgröße, gesetzt ist jedes Pixel
                    dunkler als N (0 bis 255; 128 in der Mitte); bei GIF jedes
                    Bild, wie es angezeigt wird
  --dither          statt der größten Farbe als Hintergrund: "Rasterung" wie in
                    „Bild importieren…“ in Originalgröße, Grau wird zu einem
                    Punktmuster; bei GIF jedes Bild, wie es angezeigt wird
  --format FORMAT   die Sprache des Textes: basic (wie oben, &B), basic-hex
                    (&H), basic-dec (dezimal), c (ein C-Array aus uint8_t)
                    oder python (bytes); überall dieselben Bytes
  --name NAME       der Name des Arrays in c und python (sonst „bild“)
  --progmem         in c: das Array mit PROGMEM in den Flash eines AVR
  -o AUSGABE        in diese Datei statt auf die Standardausgabe; bei mehreren
                    Bildern ein Ordner, der je Bild NAME.bas bekommt (NAME.h
                    mit c, NAME.py mit python); ergäben zwei Bilder dieselbe
                    Datei, wird nichts geschrieben
  --to-image AUSGABE
                    umgekehrt: Data-Zeilen, ein C-Array oder Python-Bytes
                    lesen (aus DATEI oder der Standardeingabe) und das
                    Bild als PNG, PBM oder GIF schreiben, je nach Endung von
                    AUSGABE, so hoch, wie die Zeilen Bytes haben (je Byte
                    acht Zeilen); mehrere Bilder nur als GIF; mit --text das
                    Bild des Textes
  --text TEXT       statt eines Bildes: TEXT in der Pixelschrift von --font;
                    ein Zeilenumbruch (LF, CR LF oder CR) oder die Zeichen \n
                    beginnen die nächste Zeile
  --font SCHRIFT    die Pixelschrift: eine Datei (BDF, PCF, .pcf.gz, OTB) oder
                    ein Muster für fontconfig wie "Spleen:pixelsize=32"
  --scale K         jedes Pixel der Schrift K x K Zellen groß (1 bis 4)
  --spacing N       N leere Spalten zwischen zwei Zeichen (0 bis 8)
  --offset Y        die Oberkante der Schrift in Zeile Y (-32 bis 32; 0 ganz
                    oben)
  --sketch ANZEIGE  ein Arduino-Programm für die Anzeige: max7219 (Module von
                    8x8, je acht Bildzeilen eine Reihe) oder p10 (Panels von
                    32x16 mit HUB12-Anschluss)
  --modules M       mit max7219: M Module je Reihe (1 bis 32, sonst 4)
  --panels N        mit p10: N Panels nebeneinander (1 bis 8, sonst 1)
  --board BOARD     mit --sketch: uno (Uno oder Nano, sonst) oder mega (Mega
                    2560)
  --speed N         mit --sketch: der Lauftext rückt N Spalten je Sekunde vor
                    (1 bis 100, sonst 10)
  --brightness N    mit --sketch: die Helligkeit von 0 bis 15 (sonst 4)
  --send PORT       das Bild an das Board an der seriellen Schnittstelle PORT
                    (etwa /dev/ttyUSB0 oder /dev/ttyACM0)
  --frame K         mit --send: das K-te Bild eines GIFs (1 bis 1000, sonst 1)
  --help            diese Hilfe
  --version         die Version

Ein Wert folgt seiner Option als nächstes Argument oder nach „=“: --format c
oder --format=c.

Rückgabewert: 0 fertig, 1 falscher Aufruf, 2 ungültige Eingabe, eine Datei,
die sich nicht lesen oder schreiben lässt, eine Schrift, die sich nicht
finden oder lesen lässt, ein Bild, das nicht ins Board passt, oder ein Board,
das nicht antwortet oder das Bild ablehnt.
)";
}
