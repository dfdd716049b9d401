// The application's set-up: its names and style, the resources, the offer of left-over work, and
// the file named at the start, opened only when no restored work would be replaced.
#include "startup/ZarnitApplication.h"

#include "generated/ZarnitVersion.h"
#include "startup/DeferredIconStyle.h"
#include "startup/RecoveryOffer.h"
#include "windows/Tovrik.h"
#include "windows/WindowFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

void PrepareApplication(QApplication &application)
{
    Q_INIT_RESOURCE(zarnit);
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(ShortVersion));
    QApplication::setDesktopFileName(QStringLiteral("de.zarnit.Zarnit"));
    QApplication::setStyle(new DeferredIconStyle);
    // Every window's font, the dialogs' too: otherwise the first text box laid out its empty text in
    // the platform's font, a second font read at the start for nothing.
    QApplication::setFont(WindowFont());
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

bool OfferLeftOverWork(TForm1 &mainWindow)
{
    const RecoveryOffer::Outcome outcome =
        RecoveryOffer(mainWindow.Document(), mainWindow.Recovery(), &mainWindow).Run();
    if (!outcome.notice.isEmpty())
        mainWindow.ShowNotice(outcome.notice);
    return outcome.restored;
}

void OpenFileArgument(TForm1 &mainWindow, const QString &file, bool workRestored)
{
    if (file.isEmpty())
        return;
    // The file would take the restored work's place, and the work is kept nowhere else.
    if (workRestored) {
        mainWindow.AddNotice(
            QStringLiteral("„%1“ wurde nicht geöffnet: die wiederhergestellte Arbeit ist geladen.")
                .arg(QFileInfo(file).fileName()));
        return;
    }
    QTimer::singleShot(0, &mainWindow, [&mainWindow, file] { mainWindow.Files().Open(file); });
}
