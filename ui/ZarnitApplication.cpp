// Start-up of the program.
#include "ZarnitApplication.h"

#include "DeferredIconStyle.h"
#include "PictureFiles.h"
#include "Tovrik.h"
#include "Tovrik_Form2.h"
#include "Tovrik_dataForm.h"
#include "Tovrik_info.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

// Sets the application's name, version, desktop file name and style, and installs Qt's German base
// translation only when it loads; the application owns the translator. The four windows are built
// main window first, and the main window is handed the other three. A file named on the command
// line is opened through a zero-delay timer, so the open runs only once the event loop does.
void PrepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral("0.3"));
    QApplication::setDesktopFileName(QStringLiteral("de.zarnit.Zarnit"));
    QApplication::setStyle(new DeferredIconStyle);
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void OpenFileArgument(TForm1 &mainWindow, const QStringList &arguments)
{
    if (arguments.size() < 2)
        return;
    QTimer::singleShot(0, &mainWindow,
                       [&mainWindow, file = arguments.at(1)] { mainWindow.Files().Open(file); });
}

ZarnitWindows::ZarnitWindows()
{
    Q_INIT_RESOURCE(zarnit);
    Form1 = std::make_unique<TForm1>();
    Form2 = std::make_unique<TForm2>();
    Form3 = std::make_unique<TForm3>();
    Form4 = std::make_unique<TForm4>();
    // Form1 only points at its companions; these members own them.
    Form1->SetCompanionWindows(Form2.get(), Form3.get(), Form4.get());
}

// Members go in reverse order of declaration: the output window first, the main window last.
ZarnitWindows::~ZarnitWindows() = default;
