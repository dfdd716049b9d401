// The program's entry: names the application, creates the four windows and runs the event loop.
#include "Tovrik.h"
#include "ZarnitApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    ZarnitWindows windows;
    windows.Form1->show();
    return application.exec();
}
