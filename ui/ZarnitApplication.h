// Start-up of the program: application settings and the four windows in their creation order.
#pragma once

#include <QStringList>

#include <memory>

class QApplication;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

inline constexpr const char *ApplicationTitle = "Zarnit";

// Names the application and loads Qt's German texts for its standard dialogs and menus.
void PrepareApplication(QApplication &application);

// Opens the file named as the program's first argument, if any, once the event loop runs, so that
// the window is up first and a message about the file stands in front of it.
void OpenFileArgument(TForm1 &mainWindow, const QStringList &arguments);

// The main window, wait window, info window and output window, created in that order and
// destroyed in reverse. Only the main window is to be shown.
struct ZarnitWindows {
    ZarnitWindows();
    ~ZarnitWindows();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
};
