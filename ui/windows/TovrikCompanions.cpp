// The main window's companions: the info, text and duration dialogs, the display set-up, the LED
// preview and the frame strip's window.
#include "windows/Tovrik.h"

#include "io/OutputSettings.h"
#include "widgets/FrameStrip.h"
#include "windows/DisplaySetupDialog.h"
#include "windows/DurationDialog.h"
#include "windows/FrameStripWindow.h"
#include "windows/LedPreview.h"
#include "windows/TextInsertDialog.h"
#include "windows/WindowFrame.h"

#include <QLabel>

// The dialog starts from the document's options, the current output text and the picture's height;
// the callback lets it export its test pattern through the file actions, with "testmuster" as the
// suggested name and the output window's settings. When the dialog is cancelled the options stay
// as they were and the status bar is left alone.
void TForm1::SetUpDisplay()
{
    DisplaySetupDialog dialog(
        document_.Options(), Form4.Output(), document_.Height(),
        [this](const std::string &text) {
            files_.ExportTextWithDialog(text, Form4.Output(), QStringLiteral("testmuster"));
        },
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The options are kept from before the change so that ChangedBoxes can name what differs; they
    // are saved as start options only when the dialog asks for it.
    const DataOptions before = document_.Options();
    document_.SetOptions(dialog.FoundOptions());
    if (dialog.KeepAsDefault())
        SaveStartOptions(document_.Options());
    const QString changed = ChangedBoxes(before, document_.Options());
    noticePanel_->setText(changed.isEmpty() ? QStringLiteral("Anzeige eingerichtet: nichts geändert.")
                                            : QStringLiteral("Anzeige eingerichtet: %1.").arg(changed));
}

void TForm1::Info1Click() { ShowInfo(); }

void TForm1::ShowInfo()
{
    // Modal, centred over the main window.
    CentreOn(&Form3, this);
    Form3.exec();
}

void TForm1::TextEinfuegen1Click() { InsertText(); }

void TForm1::InsertText()
{
    // The document is readied for a change before the dialog is handed the picture and the first
    // visible column; an accepted result replaces the picture as one step named "Text einfügen",
    // and a rejected one leaves it untouched.
    document_.ReadyForChange();
    TextInsertDialog dialog(Picture(), FirstVisibleColumn(), this);
    if (dialog.exec() == QDialog::Accepted)
        document_.Replace(dialog.Result(), QStringLiteral("Text einfügen"));
}

void TForm1::LedVorschau1Click() { ShowLedPreview(); }

LedPreview &TForm1::LedPreviewWindow()
{
    // Made on the first request only. Its first column is set here once; after that, moving the
    // scroll bar keeps it in step.
    if (!ledPreview_) {
        ledPreview_ = std::make_unique<LedPreview>(document_);
        ledPreview_->SetFirstColumn(FirstVisibleColumn());
    }
    return *ledPreview_;
}

void TForm1::ShowLedPreview()
{
    LedPreview &preview = LedPreviewWindow();
    preview.show();
    preview.raise();
}

FrameStripWindow &TForm1::FrameStrip()
{
    // Made on the first request, and its connections with it, so they are made only once: a click
    // on a frame goes to the shown frame, a drag moves the frame, and hiding the window unchecks
    // the "Bildleiste" item.
    if (!frameStrip_) {
        frameStrip_ = std::make_unique<FrameStripWindow>(document_.AllFrames());
        ::FrameStrip &strip = frameStrip_->Strip();
        strip.SetCurrent(document_.CurrentFrame());
        connect(&strip, &::FrameStrip::FrameClicked, &document_, &PictureDocument::GoToFrame);
        connect(&strip, &::FrameStrip::FrameDragged, &document_, &PictureDocument::MoveFrame);
        connect(frameStrip_.get(), &FrameStripWindow::Hidden, stripItem_,
                [this] { stripItem_->setChecked(false); });
    }
    return *frameStrip_;
}

void TForm1::ShowFrameStrip(bool shown)
{
    if (!shown) {
        // Hiding never makes the window.
        if (frameStrip_)
            frameStrip_->hide();
        return;
    }
    FrameStripWindow &strip = FrameStrip();
    // The strip is rebuilt whole before it shows, then scrolled to the current frame.
    strip.Strip().FramesChanged();
    strip.show();
    strip.raise();
    strip.ShowFrame(document_.CurrentFrame());
}

void TForm1::RefreshStrip(int frame)
{
    // Nothing to refresh while the window was never made; any negative frame rebuilds all frames.
    if (!frameStrip_)
        return;
    if (frame < 0)
        frameStrip_->Strip().FramesChanged();
    else
        frameStrip_->Strip().FrameChanged(frame);
}

void TForm1::AskForDuration()
{
    // The dialog starts from the duration of the shown frame; its answer goes to that frame or to
    // all of them.
    const Frame &shown = document_.AllFrames()[static_cast<std::size_t>(document_.CurrentFrame())];
    DurationDialog dialog(shown.duration, this);
    if (dialog.exec() == QDialog::Accepted)
        document_.SetDuration(dialog.Duration(), dialog.ForAllFrames());
}
