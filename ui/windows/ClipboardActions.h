// The clipboard commands: the picture taken from the clipboard and put on it while the wait window
// shows, and Data lines pasted back. Each change is one step on the document.
#pragma once

class PictureDocument;
class QWidget;
class TForm2;

class ClipboardActions {
public:
    // The main window is hidden while the picture goes out and parents the messages; all three must
    // outlive the commands.
    ClipboardActions(PictureDocument &document, QWidget &mainWindow, TForm2 &waitWindow)
        : document_(document), mainWindow_(mainWindow), waitWindow_(waitWindow)
    {
    }

    // The clipboard's picture into the current frame, whose width stays: the lightest colour of its
    // top-left corner is background. Without a readable picture the user is told, and nothing changes.
    void TakePicture();
    // The current frame onto the clipboard in black and white, the main window hidden meanwhile.
    void CopyPicture();
    // Reads the clipboard's text as Data lines made under the document's options. The frames become
    // what they describe (one without frame labels), as wide as there are statements rounded up to
    // even, with their durations, as one undo step. Text that is not such lines gets a message naming
    // the first bad line, and nothing changes.
    void PasteDataLines();

private:
    void ShowWaitWindow();

    PictureDocument &document_;
    QWidget &mainWindow_;
    TForm2 &waitWindow_;
};
