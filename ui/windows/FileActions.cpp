// The file menu's work and dropped files: each asks for a file, reads or writes it through the
// adapters and the core's writer, and hands what it read to the document as one step.
#include "windows/FileActions.h"

#include "document/PictureDocument.h"
#include "formats/ExportedText.h"
#include "formats/PictureFile.h"
#include "image/ImageRules.h"
#include "io/ImageFileIo.h"
#include "io/ImageImport.h"
#include "io/MimeImage.h"
#include "io/PictureImage.h"
#include "model/TBitImage.h"
#include "text/FramesText.h"
#include "windows/ImageImportDialog.h"
#include "windows/Messages.h"
#include "windows/WorkWithProgress.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

// The file's path with its last extension taken off: where a file of another kind goes beside it.
QString WithoutExtension(const QString &path)
{
    const QFileInfo file(path);
    // "/b/lauf.gif" gives "/b/lauf". completeBaseName drops only the last suffix, so "/b/a.b.gif"
    // gives "/b/a.b".
    return file.path() + QLatin1Char('/') + file.completeBaseName();
}

QString OpenFilter()
{
    QStringList patterns;
    // The patterns follow whatever formats this Qt's image plugins read, such as "*.png *.gif".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(patterns.join(QLatin1Char(' ')));
}

// The file types "Speichern unter" offers, one for each kind of picture file Zarnit writes.
QStringList SaveFilters()
{
    QStringList filters;
    for (const PictureFileKind &kind : PictureFileKinds)
        filters << QStringLiteral("%1 (*.%2)")
                       .arg(QString::fromUtf8(kind.title), QString::fromLatin1(kind.extension));
    return filters;
}

// The first kind that holds several frames, or else the first of all.
std::size_t FirstKindFor(int frames)
{
    // A single frame fits any kind, so it gets index 0 at once. Several frames get the first kind
    // that holdsFrames, or 0 if there is none.
    for (std::size_t i = 0; i < PictureFileKinds.size(); ++i)
        if (frames == 1 || PictureFileKinds[i].holdsFrames)
            return i;
    return 0;
}

} // namespace

FileActions::FileActions(PictureDocument &document, QWidget *window) : document_(document), window_(window) {}

QString FileActions::AskForImage(const QString &title) const
{
    // The dialog starts in the folder of the document's file.
    return QFileDialog::getOpenFileName(window_, title, QFileInfo(document_.FilePath()).absolutePath(),
                                        OpenFilter());
}

void FileActions::OpenWithDialog()
{
    const QString path = AskForImage(QStringLiteral("Öffnen"));
    if (!path.isEmpty())
        Open(path);
}

namespace {

// What opening changed of the file ("nur die linken 1000 von 1200 Spalten übernommen, Farben in
// Schwarz und Weiß umgewandelt"); empty when the document is all the file holds.
QString ChangesOnOpening(const ReadFrames &read)
{
    QStringList changes;
    // WhatIsCut reports how much of a larger picture was kept, from the file's full size and how
    // many frames were left out.
    if (const std::string cut = WhatIsCut(read.width, read.height, read.moreFrames); !cut.empty())
        changes << QString::fromStdString(cut) + QStringLiteral(" übernommen");
    if (!read.onlyBlackAndWhite)
        changes << QStringLiteral("Farben in Schwarz und Weiß umgewandelt");
    return changes.join(QStringLiteral(", "));
}

} // namespace

bool FileActions::Open(const QString &path)
{
    ReadFrames read;
    // The read runs inside RunWithProgress. The reader's fraction done is passed on to the
    // progress, and its answer is handed back to the reader.
    const auto reading = [&](WorkProgress &progress) {
        read = ReadFramesFile(path, [&progress](double done) { return progress.Report(done); });
    };
    // Cancelled, nothing of the file is taken.
    if (!RunWithProgress(window_, QStringLiteral("„%1“ wird geöffnet…").arg(QFileInfo(path).fileName()),
                         reading, progressAfter_))
        return false;
    // No frames counts as failure, and the reader's error is shown. Nothing in the document
    // changes.
    if (read.frames.empty()) {
        ShowError(read.error);
        return false;
    }
    // The frames go in first as one step named "Öffnen"; then the cut notice, if any, is raised.
    // Then the document takes the path and what opening changed, which Save later asks about.
    document_.ReplaceFrames(read.frames, QStringLiteral("Öffnen"));
    Tell(CutNotice(read.width, read.height, read.moreFrames));
    document_.MarkOpened(QFileInfo(path).absoluteFilePath(), ChangesOnOpening(read));
    return true;
}

namespace {

QString FirstLocalFile(const QMimeData *data)
{
    // Only the first local file counts; other URLs in the drop are ignored.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

bool FileActions::CanOpenDropped(const QMimeData *data)
{
    // A drop is accepted for a local file or for picture data; null data is refused.
    return data != nullptr && (!FirstLocalFile(data).isEmpty() || OffersPicture(data));
}

void FileActions::OpenDropped(const QMimeData *data, Qt::KeyboardModifiers modifiers)
{
    const QString file = FirstLocalFile(data);
    if (!file.isEmpty()) {
        // With Shift held, the dropped file goes through the import dialog instead of being
        // opened.
        if (modifiers.testFlag(Qt::ShiftModifier))
            Import(file);
        else
            Open(file);
        return;
    }
    // Without a file, the drop's own picture data is decoded.
    const QImage image = DecodedPicture(data);
    if (image.isNull()) {
        ShowError(QStringLiteral("Die abgelegten Daten enthalten kein lesbares Bild."));
        return;
    }
    // A dropped picture becomes the document's only frame, at the default duration; no file path
    // is recorded.
    document_.ReplaceFrames({{PictureOfImage(image), Frame::DefaultDuration}},
                            QStringLiteral("Bild ablegen"));
    Tell(CutNotice(image.width(), image.height()));
}

void FileActions::ImportWithDialog()
{
    const QString path = AskForImage(QStringLiteral("Bild importieren"));
    if (!path.isEmpty())
        Import(path);
}

bool FileActions::Import(const QString &path)
{
    ImageImport image(path);
    QString error;
    const auto reading = [&](WorkProgress &progress) {
        // The picture is loaded scaled to 32 rows; a cancelled progress returns false before the
        // dialog is shown.
        error = image.Load(ImageImport::Size::ScaledTo32Rows,
                           [&progress](double done) { return progress.Report(done); });
    };
    if (!RunWithProgress(window_, QStringLiteral("„%1“ wird gelesen…").arg(QFileInfo(path).fileName()),
                         reading, progressAfter_))
        return false;
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    ImageImportDialog dialog(image, window_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString name = QStringLiteral("Bild importieren");
    const Frames frames = dialog.ResultFrames();
    // Appended frames are inserted, and several frames replace the whole document. A single frame
    // replaces only the current picture.
    if (dialog.Appends()) {
        document_.InsertFrames(frames, name);
    } else if (frames.size() > 1) {
        document_.ReplaceFrames(frames, name);
    } else {
        // One frame among several keeps the height they share.
        TBitImage picture = frames.front().picture;
        // For example, a 32-row import into a document of three 16-row frames is set to 16 rows,
        // so every frame keeps one height.
        if (document_.FrameCount() > 1)
            picture.SetHeight(document_.Height());
        document_.Replace(picture, name);
    }
    return true;
}

void FileActions::Tell(const std::string &notice)
{
    // An empty notice raises no signal.
    if (!notice.empty())
        emit Notice(QString::fromStdString(notice));
}

void FileActions::Save()
{
    const QString path = document_.FilePath();
    // A document with no file, or with a file in a format that cannot be written, goes through
    // "Speichern unter" instead.
    if (path.isEmpty() || WriteFormatFor(path, QByteArray()).isEmpty()) {
        SaveAsWithDialog();
        return;
    }
    // The file holds more than the document: it is not overwritten unasked.
    const QString changes = document_.ChangesOnOpening();
    if (!changes.isEmpty() &&
        !AskUser(window_, "OverwriteQuestion",
                 QStringLiteral("„%1“ wurde beim Öffnen verändert (%2). Trotzdem überschreiben?")
                     .arg(QFileInfo(path).fileName(), changes)))
        return;
    // A refusal leaves the file untouched and writes nothing.
    SaveTo(path);
}

void FileActions::SaveAsWithDialog()
{
    const QStringList filters = SaveFilters();
    // A file opened from another format is offered as a PNG beside it.
    QString suggestion = document_.FilePath();
    // WriteFormatFor finds no write format, so the suggestion is the same name with ".png" added.
    if (!suggestion.isEmpty() && WriteFormatFor(suggestion, QByteArray()).isEmpty())
        suggestion = WithoutExtension(suggestion) + QStringLiteral(".png");
    // Several frames fit into a GIF only.
    QString filter = filters[static_cast<qsizetype>(FirstKindFor(document_.FrameCount()))];
    // filter goes in as the preselected type and comes back as the one the user chose.
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Speichern unter"), suggestion,
                                                filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    // Without an extension of its own, the file takes the chosen filter's.
    if (WriteFormatFor(path, QByteArray()).isEmpty())
        path +=
            QLatin1Char('.') +
            QString::fromLatin1(
                PictureFileKinds[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)))]
                    .extension);
    SaveTo(path);
}

bool FileActions::SaveTo(const QString &path)
{
    // A stroke still in progress is finished first, so it is part of what gets written.
    document_.FinishStroke();
    // The path's extension chooses the format, with PNG as the fallback.
    const QString error = WritePictureFile(path, document_.AllFrames(), WriteFormatFor(path, "png"));
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    // Only after a successful write does the document take this file as its path.
    document_.MarkSaved(QFileInfo(path).absoluteFilePath());
    return true;
}

void FileActions::ExportWithDialog(const OutputFormat &output)
{
    document_.FinishStroke();
    // Beside the picture's file, named as it is, or else after the array.
    const QString picture = document_.FilePath();
    // Without a file, the suggestion is the output's name.
    const QString suggestion =
        picture.isEmpty() ? QString::fromStdString(output.name) : WithoutExtension(picture);
    const QString path = AskForExport(suggestion, output);
    if (!path.isEmpty())
        ExportTo(path, output);
}

void FileActions::ExportTextWithDialog(const std::string &text, const OutputFormat &output,
                                       const QString &name)
{
    // The text is written as given, not rebuilt from the document; the display set-up's pattern
    // text comes this way.
    const QString path = AskForExport(name, output);
    if (!path.isEmpty())
        WriteExport(path, text);
}

bool FileActions::ExportTo(const QString &path, const OutputFormat &output)
{
    document_.FinishStroke();
    return WriteExport(path, BuildFramesText(document_.AllFrames(), document_.Options(), output));
}

QString FileActions::AskForExport(const QString &suggestion, const OutputFormat &output) const
{
    const TextFormatInfo &format = InfoOf(output.format);
    const QString suffix = QString::fromLatin1(format.extension);
    const QString filter = QStringLiteral("%1 (*.%2)").arg(QString::fromUtf8(format.title), suffix);
    // The suggestion gets the format's extension, and the filter offers only that format.
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Exportieren"),
                                                suggestion + QLatin1Char('.') + suffix, filter);
    // An extension is added only when there is none; one the user typed is kept.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    return path;
}

bool FileActions::WriteExport(const QString &path, const std::string &text)
{
    // ExportedText wraps the text before it is written whole; a failure comes back as a message.
    const QString error = WriteWholeFile(path, ExportedText(text));
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    // Success is reported through Notice, with the path in the platform's separators.
    emit Notice(QStringLiteral("Exportiert nach „%1“").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Every file error goes to the same named warning, "FileMessage".
void FileActions::ShowError(const QString &error) { WarnUser(window_, "FileMessage", error); }
