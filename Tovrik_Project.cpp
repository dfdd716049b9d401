// The program's entry: answers --help and --version without a window, reads the font configuration
// ahead, names the application, creates the main window (which makes the document and the other three
// windows), offers work a crash left behind, opens a file named on the command line unless such work
// was restored, and runs the event loop.
#include "startup/FontConfigPreload.h"
#include "startup/StartArguments.h"
#include "startup/ZarnitApplication.h"
#include "windows/Tovrik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartArguments arguments;
    if (const std::optional<int> answered = arguments.AnswerBeforeStart(argc, argv))
        return *answered;
    FontConfigPreload fonts;
    QApplication application(argc, argv);
    fonts.Wait();
    if (const std::optional<int> refused = arguments.ReadAfterStart(QApplication::arguments()))
        return *refused;
    PrepareApplication(application);
    TForm1 Form1;
    Form1.show();
    const bool restored = OfferLeftOverWork(Form1);
    OpenFileArgument(Form1, arguments.File(), restored);
    return application.exec();
}
