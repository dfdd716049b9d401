// Start-up of the program.
#include "startup/ZarnitApplication.h"

#include "ZarnitVersion.h"
#include "startup/DeferredIconStyle.h"
#include "windows/RecoveryOffer.h"
#include "windows/Tovrik.h"

#include <QApplication>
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
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void OfferLeftOverWork(TForm1 &mainWindow)
{
    const QString notice = RecoveryOffer(mainWindow.Document(), mainWindow.Recovery(), &mainWindow).Run();
    if (!notice.isEmpty())
        mainWindow.ShowNotice(notice);
}

void OpenFileArgument(TForm1 &mainWindow, const QStringList &arguments)
{
    if (arguments.size() < 2)
        return;
    QTimer::singleShot(0, &mainWindow,
                       [&mainWindow, file = arguments.at(1)] { mainWindow.Files().Open(file); });
}
