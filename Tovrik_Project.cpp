// The program's entry: reads the font configuration ahead, names the application, creates the four
// windows, opens a file named on the command line and runs the event loop.
#include "FontConfigPreload.h"
#include "Tovrik.h"
#include "ZarnitApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    FontConfigPreload fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    PrepareApplication(application);
    ZarnitWindows windows;
    windows.Form1->show();
    OpenFileArgument(*windows.Form1, QApplication::arguments());
    return application.exec();
}
