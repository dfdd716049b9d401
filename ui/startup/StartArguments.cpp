// Reading the window program's arguments, and its help and version.
#include "startup/StartArguments.h"

#include "generated/ZarnitVersion.h"

#include <cstdio>

namespace {

constexpr int Done = 0;
constexpr int UsageError = 1;

const char *HelpText()
{
    return R"(Aufruf: zarnit [DATEI]

Zeichnet ein einfarbiges Bild, 8, 16, 24 oder 32 Zeilen hoch und 2 bis 4096 Spalten breit,
und macht daraus Text: BASIC-Data-Zeilen, ein C-Array oder Python-Bytes.
DATEI, ein Bild (PNG, GIF, BMP, JPEG …), wird beim Start geöffnet; wurde
gerade eine zurückgebliebene Arbeit wiederhergestellt, bleibt sie zu.

Optionen:
  -h, --help        diese Hilfe
  --version         die Version

Ohne Fenster, auf der Kommandozeile: zarnit-convert --help.
)";
}

// An option as it is typed: "-h", "--help".
QString Typed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

int Refuse(const QString &what)
{
    std::fprintf(stderr, "zarnit: %s (Hilfe: zarnit --help)\n", what.toUtf8().constData());
    return UsageError;
}

} // namespace

StartArguments::StartArguments()
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("diese Hilfe")),
      version_(QStringLiteral("version"), QStringLiteral("die Version"))
{
    // Read as long options, Qt's own one-dash options ("-platformtheme") never pass for a cluster of
    // letters, such as one holding an h.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("die Datei, die geöffnet wird"));
}

std::optional<int> StartArguments::AnswerBeforeStart(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Options of Qt's, unknown here, are no error yet: the application takes them out.
    parser_.parse(arguments);
    if (parser_.isSet(help_)) {
        std::fputs(HelpText(), stdout);
        return Done;
    }
    if (parser_.isSet(version_)) {
        std::printf("zarnit %s\n", ProgramVersion);
        return Done;
    }
    return std::nullopt;
}

std::optional<int> StartArguments::ReadAfterStart(const QStringList &arguments)
{
    if (!parser_.parse(arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (unknown.isEmpty())
            return Refuse(QStringLiteral("--help und --version nehmen keinen Wert"));
        return Refuse(QStringLiteral("unbekannte Option „%1“").arg(Typed(unknown.first())));
    }
    file_ = parser_.positionalArguments().value(0);
    return std::nullopt;
}
