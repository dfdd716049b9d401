// Opening and saving picture files.
#include "PictureFiles.h"

#include "ClipboardPicture.h"
#include "FormStyle.h"
#include "ImageImport.h"
#include "ImageImportDialog.h"
#include "PictureFile.h"
#include "PictureHistory.h"
#include "TBitImage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

const QString MainTitle = QStringLiteral("Zarnit V0.3");

// Every format the image reader supports goes into one pattern list, such as "*.png *.jpg", and a
// catch-all filter follows it; the dialog preselects the first filter.
QString OpenFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(patterns.join(QLatin1Char(' ')));
}

// SaveAsWithDialog picks the suffix by the chosen filter's index in this table, so the order of
// the entries is the order of the filters it offers.
const struct {
    const char *filter;
    const char *suffix;
} SaveFormats[] = {
    {"PNG-Bild (*.png)", "png"},
    {"PBM-Bild (*.pbm)", "pbm"},
    {"XBM-Bild (*.xbm)", "xbm"},
};

// What of the image does not fit the picture, or nothing.
QString CutNotice(const QImage &image)
{
    QStringList cut;
    if (image.width() > TBitImage::MaxWidth)
        cut << QStringLiteral("nur die linken %1 von %2 Spalten").arg(TBitImage::MaxWidth).arg(image.width());
    if (image.height() > TBitImage::Height)
        cut << QStringLiteral("nur die oberen %1 von %2 Zeilen").arg(TBitImage::Height).arg(image.height());
    // An image 1200 columns wide and 40 rows tall gets both parts joined by a comma; an image that
    // fits gets an empty string, and no notice is sent.
    return cut.isEmpty() ? QString() : QStringLiteral("Übernommen: %1.").arg(cut.join(QStringLiteral(", ")));
}

} // namespace

// saved_ is declared before kept_, so it is already set when kept_ copies it; both start equal to
// the current picture, so nothing counts as changed before the first edit.
PictureFiles::PictureFiles(PictureHistory &history, QWidget *window)
    : QObject(window), history_(history), window_(window), saved_(history.Picture()), kept_(saved_)
{
    setObjectName(QStringLiteral("PictureFiles"));
}

PackedColumns PictureFiles::Current() const { return PackedColumns(history_.Picture()); }

QString PictureFiles::AskForImage(const QString &title) const
{
    return QFileDialog::getOpenFileName(window_, title, QFileInfo(path_).absolutePath(), OpenFilter());
}

void PictureFiles::OpenWithDialog()
{
    const QString path = AskForImage(QStringLiteral("Öffnen"));
    if (!path.isEmpty())
        Open(path);
}

bool PictureFiles::Open(const QString &path)
{
    const ReadImage read = ReadImageFile(path);
    // A failed read returns before path_ or the picture changes.
    if (read.image.isNull()) {
        ShowError(read.error);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    TakePicture(read.image, QStringLiteral("Öffnen"));
    // Taken after the replace, so the picture just opened counts as unchanged and the title loses
    // its "*".
    saved_ = kept_ = Current();
    emit FileChanged();
    return true;
}

namespace {

QString FirstLocalFile(const QMimeData *data)
{
    // Remote URLs are skipped, and the result is empty when no URL is local.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

bool PictureFiles::CanOpenDropped(const QMimeData *data)
{
    // Null data is refused before FirstLocalFile would read from it.
    return data != nullptr && (!FirstLocalFile(data).isEmpty() || OffersPicture(data));
}

void PictureFiles::OpenDropped(const QMimeData *data, Qt::KeyboardModifiers modifiers)
{
    const QString file = FirstLocalFile(data);
    if (!file.isEmpty()) {
        if (modifiers.testFlag(Qt::ShiftModifier))
            Import(file);
        else
            Open(file);
        return;
    }
    // Dropped image data gets no path, and saved_ and kept_ stay as they were, so the picture now
    // counts as changed against the current file.
    const QImage image = DecodedPicture(data);
    if (image.isNull())
        ShowError(QStringLiteral("Die abgelegten Daten enthalten kein lesbares Bild."));
    else
        TakePicture(image, QStringLiteral("Bild ablegen"));
}

void PictureFiles::ImportWithDialog()
{
    const QString path = AskForImage(QStringLiteral("Bild importieren"));
    if (!path.isEmpty())
        Import(path);
}

bool PictureFiles::Import(const QString &path)
{
    ImageImport image(path);
    const QString error = image.Load(ImageImport::Size::ScaledTo32Rows);
    // A load error returns before the dialog opens; cancelling the dialog also leaves the picture
    // as it is.
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    ImageImportDialog dialog(image, window_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Unlike Open, this keeps path_ and the saved state, so the title and the unkept check still
    // refer to the last file.
    history_.Replace(dialog.Result(), QStringLiteral("Bild importieren"));
    return true;
}

void PictureFiles::TakePicture(const QImage &image, const QString &stepName)
{
    history_.Replace(PictureOfImage(image), stepName);
    const QString notice = CutNotice(image);
    if (!notice.isEmpty())
        emit Notice(notice);
}

void PictureFiles::Save()
{
    // An empty format for the current path sends the user to the dialog instead of writing a file
    // it cannot write.
    if (path_.isEmpty() || WriteFormatFor(path_, QByteArray()).isEmpty())
        SaveAsWithDialog();
    else
        SaveTo(path_);
}

void PictureFiles::SaveAsWithDialog()
{
    QStringList filters;
    for (const auto &format : SaveFormats)
        filters << QString::fromLatin1(format.filter);
    // A file opened from another format is offered as a PNG beside it.
    QString suggestion = path_;
    // For example, "/pics/logo.old.bmp" is offered as "/pics/logo.old.png", since completeBaseName
    // keeps everything before the last dot.
    if (!suggestion.isEmpty() && WriteFormatFor(suggestion, QByteArray()).isEmpty())
        suggestion = QFileInfo(suggestion).path() + QLatin1Char('/') +
                     QFileInfo(suggestion).completeBaseName() + QStringLiteral(".png");
    QString filter = filters.first();
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Speichern unter"), suggestion,
                                                filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    // Without an extension of its own, the file takes the chosen filter's.
    if (WriteFormatFor(path, QByteArray()).isEmpty())
        path += QLatin1Char('.') +
                QString::fromLatin1(SaveFormats[std::max<qsizetype>(0, filters.indexOf(filter))].suffix);
    SaveTo(path);
}

bool PictureFiles::SaveTo(const QString &path)
{
    const QString error = WritePictureFile(path, history_.Picture());
    // A failed write returns before path_ or the saved state changes.
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    saved_ = kept_ = Current();
    emit FileChanged();
    return true;
}

// Only kept_ moves, so the title keeps its "*" while HasUnkeptChanges becomes false.
void PictureFiles::Exported() { kept_ = Current(); }

QString PictureFiles::Title() const
{
    if (path_.isEmpty())
        return MainTitle;
    // The current picture is packed and compared anew on each call, so the title follows undo as
    // well: undoing back to the saved picture removes the "*".
    const QString modified = Current() != saved_ ? QStringLiteral("*") : QString();
    return QStringLiteral("%1 - %2%3").arg(MainTitle, QFileInfo(path_).fileName(), modified);
}

bool PictureFiles::HasUnkeptChanges() const { return Current() != kept_; }

void PictureFiles::ShowError(const QString &error) { WarnUser(window_, "FileMessage", error); }
