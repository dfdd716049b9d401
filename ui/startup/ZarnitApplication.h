// Start-up of the program: application settings, and a file named on the command line.
#pragma once

#include <QString>

class QApplication;
class TForm1;

// Names the application, makes the program's images known and loads Qt's German texts for its
// standard dialogs and menus.
void PrepareApplication(QApplication &application);

// Offers work left over by a program that ended without a normal end, before the picture is used.
// Returns whether such work was restored.
bool OfferLeftOverWork(TForm1 &mainWindow);

// Opens the file named on the command line, if any (an empty name is none), once the event loop
// runs, so that the window is up first and a message about the file stands in front of it. Restored
// work is never replaced: the file is then not opened, and the status bar says so.
void OpenFileArgument(TForm1 &mainWindow, const QString &file, bool workRestored);
