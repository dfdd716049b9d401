// The text dialog: controls, drawing the text and the preview.
#include "windows/TextInsertDialog.h"

#include "io/TextPicture.h"
#include "model/StripInsert.h"
#include "widgets/CellPreview.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *NumberBox(const char *name, int minimum, int maximum, int value)
{
    auto *box = Named<QSpinBox>(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QString CutText(int columns)
{
    if (columns == 1)
        return QStringLiteral("1 Spalte passt nicht mehr ins Bild und wird abgeschnitten.");
    return QStringLiteral("%1 Spalten passen nicht mehr ins Bild und werden abgeschnitten.").arg(columns);
}

} // namespace

TextInsertDialog::TextInsertDialog(const TBitImage &picture, int firstColumn, QWidget *parent)
    : QDialog(parent), picture_(picture), result_(picture)
{
    setObjectName(QStringLiteral("TextInsertDialog"));
    setWindowTitle(QStringLiteral("Text einfügen"));
    CreateControls(firstColumn);
    UpdatePreview();
}

void TextInsertDialog::CreateControls(int firstColumn)
{
    text_ = Named<QLineEdit>("TextLine");
    font_ = Named<QFontComboBox>("FontBox");
    pixelSize_ = NumberBox("PixelSize", 6, 64, 24);
    bold_ = Named<QCheckBox>("Bold", QStringLiteral("Fett"));
    italic_ = Named<QCheckBox>("Italic", QStringLiteral("Kursiv"));
    offset_ = NumberBox("Offset", -TBitImage::Height, TBitImage::Height, 0);
    firstColumn_ = NumberBox("FirstColumn", 0, TBitImage::MaxWidth - 1, firstColumn);
    replace_ = Named<QRadioButton>("Replace", QStringLiteral("Ersetzen"));
    add_ = Named<QRadioButton>("Add", QStringLiteral("Hinzufügen"));
    replace_->setChecked(true);
    fitWidth_ = Named<QCheckBox>("FitWidth", QStringLiteral("Breite anpassen"));
    cutNotice_ = Named<QLabel>("CutNotice");
    preview_ = Named<CellPreview>("Preview", result_);
    previewArea_ = CellPreview::InScrollArea(preview_);
    buttons_ = Named<QDialogButtonBox>("Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *style = new QHBoxLayout;
    style->addWidget(pixelSize_);
    style->addWidget(bold_);
    style->addWidget(italic_);
    style->addStretch();
    auto *mode = new QHBoxLayout;
    mode->addWidget(replace_);
    mode->addWidget(add_);
    mode->addWidget(fitWidth_);
    mode->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Text:"), text_);
    form->addRow(QStringLiteral("&Schrift:"), font_);
    auto *sizeLabel = new QLabel(QStringLiteral("&Größe (Pixel):"));
    sizeLabel->setBuddy(pixelSize_);
    form->addRow(sizeLabel, style);
    form->addRow(QStringLiteral("&Höhenversatz (Zeilen nach unten):"), offset_);
    form->addRow(QStringLiteral("Ab S&palte:"), firstColumn_);
    form->addRow(QStringLiteral("Einfügen:"), mode);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(previewArea_);
    layout->addWidget(cutNotice_);
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text_, &QLineEdit::textChanged, this, &TextInsertDialog::UpdatePreview);
    connect(font_, &QFontComboBox::currentFontChanged, this, &TextInsertDialog::UpdatePreview);
    for (QSpinBox *box : {pixelSize_, offset_, firstColumn_})
        connect(box, &QSpinBox::valueChanged, this, &TextInsertDialog::UpdatePreview);
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{bold_, italic_, replace_, fitWidth_})
        connect(button, &QAbstractButton::toggled, this, &TextInsertDialog::UpdatePreview);
    // The preview follows the column the text starts in.
    connect(firstColumn_, &QSpinBox::valueChanged, this, [this](int column) {
        const QRect area = preview_->ColumnRect(column);
        previewArea_->ensureVisible(area.x(), area.center().y(), 20, 0);
    });
}

void TextInsertDialog::UpdatePreview()
{
    TextLook look;
    look.text = text_->text();
    look.font = font_->currentFont();
    look.font.setBold(bold_->isChecked());
    look.font.setItalic(italic_->isChecked());
    look.pixelSize = pixelSize_->value();
    look.offset = offset_->value();
    StripPlacement placement;
    placement.first = firstColumn_->value();
    placement.replace = replace_->isChecked();
    placement.fitWidth = fitWidth_->isChecked();

    // Nothing past the last possible column is ever drawn.
    const TextStrip strip = RenderText(look, TBitImage::MaxWidth - placement.first);
    result_ = picture_;
    if (strip.width > 0)
        InsertStrip(result_, strip.cells, placement);
    preview_->PictureChanged();
    const int cut = ColumnsCut(picture_.Width(), strip.width, placement);
    cutNotice_->setText(cut > 0 ? CutText(cut) : QString());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(strip.width > 0);
}
