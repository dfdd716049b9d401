// The program's entry: names the application, creates the four windows, opens a file named on the
// command line and runs the event loop.
#include "Tovrik.h"
#include "ZarnitApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    ZarnitWindows windows;
    windows.Form1->show();
    OpenFileArgument(*windows.Form1, QApplication::arguments());
    return application.exec();
}
