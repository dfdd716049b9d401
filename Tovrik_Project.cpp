// The program's entry: reads the font configuration ahead, names the application, creates the main
// window (which makes the document and the other three windows), offers work a crash left behind,
// opens a file named on the command line unless such work was restored, and runs the event loop.
#include "startup/FontConfigPreload.h"
#include "startup/ZarnitApplication.h"
#include "windows/Tovrik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    FontConfigPreload fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    PrepareApplication(application);
    TForm1 Form1;
    Form1.show();
    const bool restored = OfferLeftOverWork(Form1);
    OpenFileArgument(Form1, QApplication::arguments(), restored);
    return application.exec();
}
