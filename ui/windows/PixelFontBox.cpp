/*
 * These functions show a combo box of installed pixel fonts beside a button that picks a font
 * file. The chosen entry's data, a font pattern or a file path, is opened as a PixelFont into
 * font_, and problem_ holds the text given when no font could be opened. FontChanged is emitted
 * after every open. The constructor picks the entry kept last, or else Spleen at 32 px in regular
 * style, or else the first entry. Choose opens a file before changing the list, so a file that
 * fails to open is never added.
 */
#include "windows/PixelFontBox.h"

#include "fonts/FontFinder.h"
#include "io/OutputSettings.h"
#include "widgets/NamedControl.h"
#include "windows/Messages.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QString Caption(const InstalledPixelFont &font)
{
    // For example "Spleen 32 px fett kursiv"; the regular style gets no suffix.
    QString caption = QStringLiteral("%1 %2 px").arg(QString::fromStdString(font.family)).arg(font.pixelSize);
    if (font.bold)
        caption += QStringLiteral(" fett");
    if (font.italic)
        caption += QStringLiteral(" kursiv");
    return caption;
}

} // namespace

PixelFontBox::PixelFontBox(QWidget *parent) : QWidget(parent)
{
    list_ = Named<QComboBox>("PixelFontList");
    fileButton_ = Named<QPushButton>("PixelFontFile", QStringLiteral("Schriftdatei…"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addWidget(fileButton_);
    // The label's shortcut reaches the list.
    setFocusProxy(list_);

    // This stays -1 when no regular 32 px Spleen is installed; max with 0 then picks the first
    // entry.
    int spleen = -1;
    for (const InstalledPixelFont &font : InstalledPixelFonts()) {
        if (font.family == "Spleen" && font.pixelSize == 32 && !font.bold && !font.italic)
            spleen = list_->count();
        // The item's data is the font's pattern, which Choice returns and PixelFont::Open
        // receives.
        list_->addItem(Caption(font), QString::fromStdString(font.pattern));
    }
    // A font file taken last is put in the list again.
    const QString last = LoadPixelFontChoice();
    // A remembered file is listed again, at the top and under its file name, only when it is not
    // already in the list and still exists as a file.
    if (!last.isEmpty() && list_->findData(last) < 0 && QFileInfo(last).isFile())
        list_->insertItem(0, QFileInfo(last).fileName(), last);
    const int kept = last.isEmpty() ? -1 : list_->findData(last);
    list_->setCurrentIndex(kept >= 0 ? kept : std::max(spleen, 0));
    // The index was set before the signal was connected, so this call opens the starting font
    // exactly once.
    OpenChosen();
    connect(list_, &QComboBox::currentIndexChanged, this, &PixelFontBox::OpenChosen);
    connect(fileButton_, &QPushButton::clicked, this, &PixelFontBox::AskForFile);
}

QString PixelFontBox::Choice() const { return list_->currentData().toString(); }

void PixelFontBox::OpenChosen()
{
    // The old font is dropped first, so when the list is empty or the open fails, no font is left.
    font_.reset();
    problem_ = QStringLiteral("Keine Pixelschrift installiert: „Schriftdatei…“ öffnet eine.");
    if (list_->count() > 0) {
        PixelFontOpened opened = PixelFont::Open(Choice().toStdString());
        font_ = std::move(opened.font);
        // problem_ takes whatever error text the open gives.
        problem_ = QString::fromStdString(opened.error);
    }
    emit FontChanged();
}

bool PixelFontBox::Choose(const QString &choice)
{
    PixelFontOpened opened = PixelFont::Open(choice.toStdString());
    // A file that fails to open leaves the list, the font and problem_ as they were, and only
    // shows a warning.
    if (!opened.font) {
        WarnUser(this, "PixelFontError", QString::fromStdString(opened.error));
        return false;
    }
    int index = list_->findData(choice);
    if (index < 0) {
        list_->insertItem(0, QFileInfo(choice).fileName(), choice);
        index = 0;
    }
    {
        // The blocker keeps setCurrentIndex from calling OpenChosen, which would open the font a
        // second time.
        const QSignalBlocker quiet(list_);
        list_->setCurrentIndex(index);
    }
    font_ = std::move(opened.font);
    problem_.clear();
    emit FontChanged();
    return true;
}

void PixelFontBox::AskForFile()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Schriftdatei öffnen"), QString(),
        QStringLiteral("Pixelschriften (*.bdf *.pcf *.pcf.gz *.otb);;Alle Dateien (*)"));
    // Cancelling the dialog gives an empty name, and then nothing changes.
    if (!file.isEmpty())
        Choose(file);
}
