// The format is kept as the command line spells it, so that the file reads as the manual does.
#include "io/OutputSettings.h"

#include "io/UserSettings.h"

namespace {

const QString FormatKey = QStringLiteral("Ausgabe/Format");
const QString NameKey = QStringLiteral("Ausgabe/Name");
const QString ProgmemKey = QStringLiteral("Ausgabe/PROGMEM");
// The three boxes a display needs; present only once they are to be kept. Trim is the picture's
// matter, not the display's, and starts unchecked.
const QString StartOptionKeys[] = {QStringLiteral("Anzeige/Spiegeln"),
                                   QStringLiteral("Anzeige/BytesSpiegeln"),
                                   QStringLiteral("Anzeige/SpaltenInvertieren")};
const QString PixelFontKey = QStringLiteral("Text/Pixelschrift");
bool DataOptions::*const StartOptionFields[] = {&DataOptions::mirror, &DataOptions::mirrorBits,
                                                &DataOptions::columnOrder};

} // namespace

OutputFormat LoadOutputFormat()
{
    const QSettings settings = UserSettings();
    OutputFormat output;
    if (const auto format = TextFormatNamed(settings.value(FormatKey).toString().toStdString()))
        output.format = *format;
    const std::string name = settings.value(NameKey).toString().toStdString();
    if (IsArrayName(name))
        output.name = name;
    output.progmem = settings.value(ProgmemKey, false).toBool();
    return output;
}

void SaveOutputFormat(const OutputFormat &output)
{
    QSettings settings = UserSettings();
    settings.setValue(FormatKey, QString::fromLatin1(InfoOf(output.format).commandName));
    settings.setValue(NameKey, QString::fromStdString(output.name));
    settings.setValue(ProgmemKey, output.progmem);
}

std::optional<DataOptions> LoadStartOptions()
{
    const QSettings settings = UserSettings();
    if (!settings.contains(StartOptionKeys[0]))
        return std::nullopt;
    DataOptions options;
    for (std::size_t i = 0; i < std::size(StartOptionKeys); ++i)
        options.*StartOptionFields[i] = settings.value(StartOptionKeys[i], false).toBool();
    return options;
}

void SaveStartOptions(const DataOptions &options)
{
    QSettings settings = UserSettings();
    for (std::size_t i = 0; i < std::size(StartOptionKeys); ++i)
        settings.setValue(StartOptionKeys[i], options.*StartOptionFields[i]);
}

QString LoadPixelFontChoice() { return UserSettings().value(PixelFontKey).toString(); }

void SavePixelFontChoice(const QString &choice) { UserSettings().setValue(PixelFontKey, choice); }
