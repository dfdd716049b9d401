// The clipboard's menu items: the picture taken from and put on the clipboard, and Data lines pasted,
// each with the wait window shown while it works.
#include "windows/ClipboardActions.h"

#include "document/PictureDocument.h"
#include "io/DataLinesClipboard.h"
#include "io/MimeImage.h"
#include "io/PictureImage.h"
#include "windows/Messages.h"
#include "windows/Tovrik_Form2.h"
#include "windows/WindowFrame.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

void ClipboardActions::TakePicture()
{
    QImage image;
    if (OffersPicture(QGuiApplication::clipboard()->mimeData())) {
        ShowWaitWindow();
        // Read afresh: while the wait window came up, the clipboard may have changed owner, and
        // with it the data object that was offered before.
        image = DecodedPicture(QGuiApplication::clipboard()->mimeData());
        waitWindow_.hide();
    }
    // A picture that cannot be decoded or has no pixels counts as no picture: nothing changes.
    if (image.isNull()) {
        TellUser(&mainWindow_, "NoPictureMessage",
                 QStringLiteral("In der Zwischenablage befindet sich kein Bild!"));
        return;
    }
    document_.ReadyForChange();
    TBitImage imported = document_.Picture();
    ImportPicture(imported, image);
    document_.Replace(imported, QStringLiteral("Aus Zwischenablage holen"));
}

void ClipboardActions::CopyPicture()
{
    mainWindow_.hide();
    ShowWaitWindow();
    QGuiApplication::clipboard()->setImage(BlackWhiteImage(document_.Picture()));
    document_.MarkExported();
    waitWindow_.hide();
    mainWindow_.show();
}

void ClipboardActions::PasteDataLines()
{
    DataParseResult parsed = DataLinesFromClipboard(document_.Options());
    if (!parsed.ok) {
        WarnUser(&mainWindow_, "DataLinesMessage",
                 QStringLiteral("Die Data-Zeilen können nicht eingefügt werden.\n\n%1")
                     .arg(QString::fromStdString(parsed.error)));
        return;
    }
    // Lines of another height give the document theirs; with several frames that would change frames
    // the lines do not replace, so it is left to "Höhe:".
    const int height = parsed.frames.front().picture.Height();
    if (height != document_.Height() && parsed.frames.size() == 1 && document_.FrameCount() > 1) {
        WarnUser(&mainWindow_, "DataLinesMessage",
                 QStringLiteral("Die Data-Zeilen können nicht eingefügt werden.\n\n"
                                "Sie beschreiben ein Bild von %1 Zeilen, die %2 Bilder hier sind %3 Zeilen "
                                "hoch. Stellen Sie zuerst „Höhe:“ auf %1.")
                     .arg(height)
                     .arg(document_.FrameCount())
                     .arg(document_.Height()));
        return;
    }
    // The width box steps in twos; the added column is clear.
    for (Frame &frame : parsed.frames)
        frame.picture.SetWidth(PictureWidthFor(frame.picture.Width()));
    // Labelled blocks become the frames; Data lines of one picture take the shown frame's place, as
    // a picture from the clipboard does, and leave the other frames alone.
    const QString name = QStringLiteral("Data-Zeilen einfügen");
    if (parsed.frames.size() == 1)
        document_.Replace(parsed.frames.front().picture, name);
    else
        document_.ReplaceFrames(parsed.frames, name);
}

void ClipboardActions::ShowWaitWindow()
{
    CentreOn(&waitWindow_, &mainWindow_);
    waitWindow_.show();
    // Let the window appear and paint before the work blocks the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
