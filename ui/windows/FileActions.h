// The commands of the "Datei" menu and dropped files: they ask for a file, read or write it through
// the image adapters and apply the outcome to the document as one step.
#pragma once

#include "text/TextFormats.h"

#include <QObject>
#include <QString>

#include <string>

class PictureDocument;
class QImage;
class QMimeData;
class QWidget;

class FileActions : public QObject {
    Q_OBJECT

public:
    // The window is the parent of the dialogs and messages; both must outlive the commands.
    FileActions(PictureDocument &document, QWidget *window);

    // Asks for a file and opens it.
    void OpenWithDialog();
    // Opens the file as one undo step: an animated GIF gives its frames and delays, any other image
    // one frame; the size follows the image (width rounded up to even, at most 4096 columns; height
    // rounded up to 8, 16, 24 or 32 rows), the cells
    // follow the clipboard import's rule. What did not fit, and colours turned into black and white,
    // are remembered for "Speichern". A failure shows a message and changes nothing. Returns
    // whether the file was opened.
    bool Open(const QString &path);
    // Asks for an image file and imports it.
    void ImportWithDialog();
    // Shows how the image file becomes cells (scaled to 32 rows or as it is, by background, a
    // threshold or dithering) and, once confirmed, makes it the picture as one undo step. An
    // unreadable file gets the message "Öffnen" gives. Returns whether the picture was replaced.
    bool Import(const QString &path);

    // From how long a reading on, the window shows its progress (half a second; tests take less).
    void SetProgressAfter(int milliseconds) { progressAfter_ = milliseconds; }

    // Whether dropped data holds a local file or image data to open.
    static bool CanOpenDropped(const QMimeData *data);
    // Opens the first dropped local file, or else the dropped image data, as Open does; with Shift
    // held, the file is imported instead.
    void OpenDropped(const QMimeData *data, Qt::KeyboardModifiers modifiers);

    // Saves to the current file, or asks for one when there is none or it is not a format Zarnit
    // writes. A GIF keeps every frame; PNG, PBM and XBM keep one, and a document of several frames
    // is refused there with a message that points to GIF. A file that opening cut or changed is
    // overwritten only once the user says so.
    void Save();
    void SaveAsWithDialog();
    // Saves to the file; a failure shows a message and changes nothing. Returns whether it saved.
    bool SaveTo(const QString &path);

    // Asks for a file named for the format (.bas, .h, .py) and exports to it.
    void ExportWithDialog(const OutputFormat &output);
    // Writes the document's text in the format, under its options, with a CR LF after the last line;
    // a regular file is replaced only once the new one is complete. A failure shows a message and
    // changes nothing. Returns whether it was written.
    bool ExportTo(const QString &path, const OutputFormat &output);
    // Asks for a file as ExportWithDialog does, suggesting the name, and writes the text to it.
    void ExportTextWithDialog(const std::string &text, const OutputFormat &output, const QString &name);

signals:
    // A remark for the status bar, such as columns left out of a wide image.
    void Notice(const QString &text);

private:
    // Asks for an image file to read; empty when the user cancels.
    QString AskForImage(const QString &title) const;
    // Asks for a file to export to, with the format's extension; empty when the user cancels.
    QString AskForExport(const QString &suggestion, const OutputFormat &output) const;
    // Writes the text and a CR LF after it, as ExportTo does.
    bool WriteExport(const QString &path, const std::string &text);
    // Puts a notice about what was cut off in the status bar.
    void Tell(const std::string &notice);
    void ShowError(const QString &error);

    PictureDocument &document_;
    QWidget *window_;
    int progressAfter_ = 500;
};
