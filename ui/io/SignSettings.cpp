// The display and the board are kept as the command line spells them, so that the file reads as the
// manual does.
#include "io/SignSettings.h"

#include "io/UserSettings.h"

namespace {

const QString DisplayKey = QStringLiteral("Anzeigeprogramm/Anzeige");
const QString CountKey = QStringLiteral("Anzeigeprogramm/Anzahl");
const QString BoardKey = QStringLiteral("Anzeigeprogramm/Board");
const QString SpeedKey = QStringLiteral("Anzeigeprogramm/Tempo");
const QString BrightnessKey = QStringLiteral("Anzeigeprogramm/Helligkeit");
const QString LivePortKey = QStringLiteral("LiveAnzeige/Anschluss");

// The number kept under the key when it is a whole number from least to most, or else the fallback.
int KeptNumber(const QSettings &settings, const QString &key, int least, int most, int fallback)
{
    bool isNumber = false;
    const int number = settings.value(key).toInt(&isNumber);
    return isNumber && number >= least && number <= most ? number : fallback;
}

} // namespace

SignChoices LoadSignChoices()
{
    const QSettings settings = UserSettings();
    SignChoices choices;
    if (const auto display = SignDisplayNamed(settings.value(DisplayKey).toString().toStdString()))
        choices.display = *display;
    // The count's range is the display's: 32 modules are no number of panels.
    const SignDisplayInfo &display = InfoOf(choices.display);
    choices.count =
        KeptNumber(settings, CountKey, display.leastCount, display.mostCount, display.defaultCount);
    if (const auto board = SignBoardNamed(settings.value(BoardKey).toString().toStdString()))
        choices.board = *board;
    choices.speed = KeptNumber(settings, SpeedKey, SignChoices::LeastSpeed, SignChoices::MostSpeed,
                               SignChoices::DefaultSpeed);
    choices.brightness = KeptNumber(settings, BrightnessKey, SignChoices::LeastBrightness,
                                    SignChoices::MostBrightness, SignChoices::DefaultBrightness);
    return choices;
}

void SaveSignChoices(const SignChoices &choices)
{
    QSettings settings = UserSettings();
    settings.setValue(DisplayKey, QString::fromLatin1(InfoOf(choices.display).commandName));
    settings.setValue(CountKey, choices.count);
    settings.setValue(BoardKey, QString::fromLatin1(InfoOf(choices.board).commandName));
    settings.setValue(SpeedKey, choices.speed);
    settings.setValue(BrightnessKey, choices.brightness);
}

QString LoadLivePort() { return UserSettings().value(LivePortKey).toString(); }

void SaveLivePort(const QString &port) { UserSettings().setValue(LivePortKey, port); }
