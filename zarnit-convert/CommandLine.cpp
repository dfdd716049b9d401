// Reading the arguments.
#include "zarnit-convert/CommandLine.h"

#include <map>
#include <optional>

namespace {

// The four options, in the order of the window's boxes.
const std::map<std::string, bool DataOptions::*> OptionFlags = {
    {"--mirror", &DataOptions::mirror},
    {"--trim", &DataOptions::trim},
    {"--mirror-bits", &DataOptions::mirrorBits},
    {"--left-to-right", &DataOptions::columnOrder},
};

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLineResult result;
    Command &command = result.command;
    const auto fail = [&result](const std::string &error) {
        result.usageError = error;
        return result;
    };
    bool optionsEnded = false;
    bool outputGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            command.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            command.kind = Command::Kind::Help;
            return result;
        } else if (argument == "--version") {
            command.kind = Command::Kind::Version;
            return result;
        } else if (const auto flag = OptionFlags.find(argument); flag != OptionFlags.end()) {
            command.options.*flag->second = true;
        } else if (argument == "--progmem") {
            command.text.progmem = true;
        } else if (argument == "--format" || argument == "--name") {
            if (i + 1 == arguments.size())
                return fail("„" + argument + "“ braucht einen Wert dahinter");
            const std::string &value = arguments[++i];
            if (argument == "--name") {
                if (const char *fault = ArrayNameFault(value))
                    return fail("„" + value + "“ taugt nicht als Name: " + fault);
                command.text.name = value;
            } else if (const std::optional<TextFormat> format = TextFormatNamed(value)) {
                command.text.format = *format;
            } else {
                return fail("unbekanntes Format „" + value +
                            "“; bekannt sind basic, basic-hex, basic-dec, c und python");
            }
        } else if (argument == "-o" || argument == "--to-image") {
            if (i + 1 == arguments.size())
                return fail("„" + argument + "“ braucht einen Namen dahinter");
            if (outputGiven)
                return fail("nur eines von -o und --to-image, und nur einmal");
            outputGiven = true;
            command.output = arguments[++i];
            if (argument == "--to-image")
                command.kind = Command::Kind::ToImage;
        } else {
            return fail("unbekannte Option „" + argument + "“");
        }
    }
    if (command.kind == Command::Kind::ToImage) {
        if (command.inputs.size() > 1)
            return fail("--to-image liest höchstens eine Datei mit Data-Zeilen");
        if (command.inputs.empty())
            command.inputs.push_back("-");
        return result;
    }
    if (command.inputs.empty())
        return fail("kein BILD angegeben");
    if (command.inputs.size() > 1 && command.output.empty())
        return fail("mehrere Bilder brauchen -o ORDNER");
    return result;
}

const char *HelpText()
{
    return R"(Aufruf: zarnit-convert [OPTIONEN] [-o AUSGABE] BILD
       zarnit-convert [OPTIONEN] -o ORDNER BILD...
       zarnit-convert --to-image AUSGABE [OPTIONEN] [DATEI|-]

Macht aus einem Bild (PNG, GIF, PBM, PGM oder PPM; - für die Standardeingabe)
die Data-Zeilen, Byte für Byte wie Zarnits Ausgabefenster: eine Zeile je
Pixelspalte, die 32 Pixel einer Spalte als vier Binär-Bytes, dazu am Ende
CR LF. Ein GIF mit mehreren Bildern gibt je Bild einen Block, der mit
„Bild1:“, „Bild2:“ … beginnt, danach unter „Dauer:“ die Dauern in
Millisekunden. Das Bild ist so breit wie die Datei, auf eine gerade Zahl aufgerundet;
von einem breiteren Bild zählen die linken 1000 Spalten, von einem höheren die
oberen 32 Zeilen (mit einem Hinweis). Die größte Farbe ist Hintergrund, bei
einem GIF über alle Bilder; ein Bild aus einer einzigen dunklen Farbe ist ganz
gesetzt.

Optionen (wie die Kästchen im Fenster):
  --mirror          "Spiegeln": Zeilen von unten nach oben
  --trim            "Komplette Nullbytes am Anfang und Ende kürzen"
  --mirror-bits     "Bytes intern spiegeln"
  --left-to-right   "Spaltenreihenfolge invertieren": linke Spalte zuerst
  --format FORMAT   die Sprache des Textes: basic (wie oben, &B), basic-hex
                    (&H), basic-dec (dezimal), c (ein C-Array aus uint8_t)
                    oder python (bytes); überall dieselben Bytes
  --name NAME       der Name des Arrays in c und python (sonst „bild“)
  --progmem         in c: das Array mit PROGMEM in den Flash eines AVR
  -o AUSGABE        in diese Datei statt auf die Standardausgabe; bei mehreren
                    Bildern ein Ordner, der je Bild NAME.bas bekommt (NAME.h
                    mit c, NAME.py mit python)
  --to-image AUSGABE
                    umgekehrt: Data-Zeilen, ein C-Array oder Python-Bytes
                    lesen (aus DATEI oder der Standardeingabe) und das
                    Bild als PNG, PBM oder GIF
                    schreiben, je nach Endung von AUSGABE; mehrere Bilder
                    nur als GIF
  --help            diese Hilfe
  --version         die Version

Rückgabewert: 0 fertig, 1 falscher Aufruf, 2 ungültige Eingabe oder eine
Datei, die sich nicht lesen oder schreiben lässt.
)";
}
