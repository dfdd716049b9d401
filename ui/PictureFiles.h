// The picture's file: opening (menu, drop, start-up argument), saving, the window title, and
// whether the picture has changed since it was last opened, saved or exported.
#pragma once

#include "PackedColumns.h"

#include <QObject>
#include <QString>

class PictureHistory;
class QImage;
class QMimeData;
class QWidget;

class PictureFiles : public QObject {
    Q_OBJECT

public:
    PictureFiles(PictureHistory &history, QWidget *window);

    // Asks for a file and opens it.
    void OpenWithDialog();
    // Opens the file as one undo step: the width follows the image (rounded up to even, at most
    // 1000 columns), the cells follow the clipboard import's rule. A failure shows a message and
    // changes nothing. Returns whether the file was opened.
    bool Open(const QString &path);
    // Asks for an image file and imports it.
    void ImportWithDialog();
    // Shows how the image file becomes cells (scaled to 32 rows or as it is, by background, a
    // threshold or dithering) and, once confirmed, makes it the picture as one undo step. An
    // unreadable file gets the message "Öffnen" gives. Returns whether the picture was replaced.
    bool Import(const QString &path);

    // Whether dropped data holds a local file or image data to open.
    static bool CanOpenDropped(const QMimeData *data);
    // Opens the first dropped local file, or else the dropped image data, as Open does; with Shift
    // held, the file is imported instead.
    void OpenDropped(const QMimeData *data, Qt::KeyboardModifiers modifiers);

    // Saves to the current file, or asks for one when there is none or it is not a format Zarnit
    // writes.
    void Save();
    void SaveAsWithDialog();
    // Saves to the file; a failure shows a message and changes nothing. Returns whether it saved.
    bool SaveTo(const QString &path);

    // The picture as it is now has been put on the clipboard.
    void Exported();

    // "Zarnit V0.3", or with a file "Zarnit V0.3 - name.png", with "*" after the name while the
    // picture differs from what was last opened or saved.
    QString Title() const;
    // Whether the picture differs from what was last opened, saved or exported.
    bool HasUnkeptChanges() const;

signals:
    // A remark for the status bar, such as columns left out of a wide image.
    void Notice(const QString &text);
    // The file or what was last saved changed: the title may read differently.
    void FileChanged();

private:
    // Asks for an image file to read; empty when the user cancels.
    QString AskForImage(const QString &title) const;
    void TakePicture(const QImage &image, const QString &stepName);
    void ShowError(const QString &error);
    PackedColumns Current() const;

    PictureHistory &history_;
    QWidget *window_;
    QString path_;
    PackedColumns saved_;
    PackedColumns kept_;
};
