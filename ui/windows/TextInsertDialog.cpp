// The text dialog: controls, drawing the text and the preview.
#include "windows/TextInsertDialog.h"

#include "fonts/PixelText.h"
#include "io/OutputSettings.h"
#include "model/StripInsert.h"
#include "widgets/CellPreview.h"
#include "widgets/NamedControl.h"
#include "windows/PixelFontBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

// Sets the range before the value, because a new spin box only allows 0 to 99: a first column of
// 150 set first would be held at 99.
QSpinBox *NumberBox(const char *name, int minimum, int maximum, int value)
{
    auto *box = Named<QSpinBox>(name);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// Only called with a count above zero; 1 takes the singular, so 1 gives "1 Spalte …" and 3 gives
// "3 Spalten …".
QString CutText(int columns)
{
    if (columns == 1)
        return QStringLiteral("1 Spalte passt nicht mehr ins Bild und wird abgeschnitten.");
    return QStringLiteral("%1 Spalten passen nicht mehr ins Bild und werden abgeschnitten.").arg(columns);
}

} // namespace

// The result starts as an untouched copy of the picture, so the preview always has a picture to
// show, even before any text is drawn.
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
    outlineKind_ = Named<QRadioButton>("OutlineFont", QStringLiteral("&Umrissschrift"));
    pixelKind_ = Named<QRadioButton>("PixelFont", QStringLiteral("P&ixelschrift"));
    // Two choices of their own beside "Ersetzen" and "Hinzufügen", which share the dialog.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(outlineKind_);
    kinds->addButton(pixelKind_);
    outlineKind_->setChecked(true);
    text_ = Named<QLineEdit>("TextLine");
    lines_ = Named<QPlainTextEdit>("TextLines");
    lines_->setTabChangesFocus(true);
    // Room for three lines of text, plus a fixed margin.
    lines_->setFixedHeight(lines_->fontMetrics().lineSpacing() * 3 + 12);
    pixelFont_ = new PixelFontBox;
    pixelFont_->setObjectName(QStringLiteral("PixelFontBox"));
    scale_ = NumberBox("Scale", PixelTextOptions::MinScale, PixelTextOptions::MaxScale, 1);
    spacing_ = NumberBox("Spacing", 0, PixelTextOptions::MaxSpacing, 0);
    missingNotice_ = Named<QLabel>("MissingNotice");
    font_ = Named<QFontComboBox>("FontBox");
    pixelSize_ = NumberBox("PixelSize", 6, 64, 24);
    bold_ = Named<QCheckBox>("Bold", QStringLiteral("Fett"));
    italic_ = Named<QCheckBox>("Italic", QStringLiteral("Kursiv"));
    // The offset can push the text the whole picture height up or down.
    offset_ = NumberBox("Offset", -TBitImage::MaxHeight, TBitImage::MaxHeight, 0);
    // A first column handed in beyond the last possible column is held to MaxWidth - 1 by the
    // range.
    firstColumn_ = NumberBox("FirstColumn", 0, TBitImage::MaxWidth - 1, firstColumn);
    replace_ = Named<QRadioButton>("Replace", QStringLiteral("Ersetzen"));
    add_ = Named<QRadioButton>("Add", QStringLiteral("Hinzufügen"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(replace_);
    modes->addButton(add_);
    replace_->setChecked(true);
    fitWidth_ = Named<QCheckBox>("FitWidth", QStringLiteral("Breite anpassen"));
    cutNotice_ = Named<QLabel>("CutNotice");
    // The preview is built on result_; UpdatePreview rewrites result_ and then calls
    // PictureChanged on it.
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
    auto *kind = new QHBoxLayout;
    kind->addWidget(outlineKind_);
    kind->addWidget(pixelKind_);
    kind->addStretch();
    auto *pixelLook = new QHBoxLayout;
    pixelLook->addWidget(scale_);
    auto *spacingLabel = new QLabel(QStringLiteral("&Abstand (Spalten):"));
    spacingLabel->setBuddy(spacing_);
    pixelLook->addWidget(spacingLabel);
    pixelLook->addWidget(spacing_);
    pixelLook->addStretch();
    auto *form = new QFormLayout;
    // Kept so that ShowFontKind can hide and show the rows recorded below.
    form_ = form;
    form->addRow(QStringLiteral("Schriftart:"), kind);
    // The rows of each kind of font, shown only with it.
    const auto addRow = [form](std::vector<int> &rows, auto label, auto field) {
        // The row count before adding is the index the new row gets: after "Schriftart:" at 0, the
        // line of text becomes row 1 and the lines of the pixel font row 2.
        rows.push_back(form->rowCount());
        form->addRow(label, field);
    };
    addRow(outlineRows_, QStringLiteral("&Text:"), text_);
    addRow(pixelRows_, QStringLiteral("&Text (Zeilen):"), lines_);
    addRow(outlineRows_, QStringLiteral("&Schrift:"), font_);
    auto *sizeLabel = new QLabel(QStringLiteral("&Größe (Pixel):"));
    sizeLabel->setBuddy(pixelSize_);
    addRow(outlineRows_, sizeLabel, style);
    addRow(pixelRows_, QStringLiteral("Pi&xelschrift:"), pixelFont_);
    auto *scaleLabel = new QLabel(QStringLiteral("&Vergrößerung:"));
    scaleLabel->setBuddy(scale_);
    addRow(pixelRows_, scaleLabel, pixelLook);
    // The offset, the column and the mode are shared by both kinds of font, so they never hide.
    form->addRow(QStringLiteral("&Höhenversatz (Zeilen nach unten):"), offset_);
    form->addRow(QStringLiteral("Ab S&palte:"), firstColumn_);
    form->addRow(QStringLiteral("Einfügen:"), mode);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(previewArea_);
    layout->addWidget(cutNotice_);
    layout->addWidget(missingNotice_);
    layout->addWidget(buttons_);

    // An outline-font text leaves the saved pixel-font choice as it was.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        // The pixel font taken is offered first the next time.
        if (pixelKind_->isChecked())
            SavePixelFontChoice(pixelFont_->Choice());
        accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text_, &QLineEdit::textChanged, this, &TextInsertDialog::UpdatePreview);
    connect(lines_, &QPlainTextEdit::textChanged, this, &TextInsertDialog::UpdatePreview);
    connect(pixelFont_, &PixelFontBox::FontChanged, this, &TextInsertDialog::UpdatePreview);
    connect(pixelKind_, &QRadioButton::toggled, this, &TextInsertDialog::ShowFontKind);
    connect(font_, &QFontComboBox::currentFontChanged, this, &TextInsertDialog::UpdatePreview);
    // firstColumn_ also gets the scrolling handler below; being connected later, it runs after the
    // preview is redrawn.
    for (QSpinBox *box : {pixelSize_, offset_, firstColumn_, scale_, spacing_})
        connect(box, &QSpinBox::valueChanged, this, &TextInsertDialog::UpdatePreview);
    // add_ needs no connection of its own: in the exclusive group, checking it unchecks replace_,
    // whose toggle redraws. In the same way, only pixelKind_'s toggle is watched for the kind of
    // font.
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{bold_, italic_, replace_, fitWidth_})
        connect(button, &QAbstractButton::toggled, this, &TextInsertDialog::UpdatePreview);
    // The outline kind is checked at the start, so this hides the pixel rows and draws the first
    // preview.
    ShowFontKind();
    // Typing goes into the text at once, whichever control comes first.
    text_->setFocus();
    // The preview follows the column the text starts in.
    connect(firstColumn_, &QSpinBox::valueChanged, this, [this](int column) {
        const QRect area = preview_->ColumnRect(column);
        previewArea_->ensureVisible(area.x(), area.center().y(), 20, 0);
    });
}

void TextInsertDialog::ShowFontKind()
{
    // The text is copied only into an empty field, so nothing the user typed in the other kind's
    // field is overwritten.
    const bool pixel = pixelKind_->isChecked();
    // The text goes along: the pixel font's lines take the line, the line takes the first line.
    if (pixel && lines_->toPlainText().isEmpty())
        lines_->setPlainText(text_->text());
    else if (!pixel && text_->text().isEmpty())
        text_->setText(lines_->toPlainText().section(QLatin1Char('\n'), 0, 0));
    // The indices recorded by addRow stay valid because rows are only hidden, never removed.
    for (int row : outlineRows_)
        form_->setRowVisible(row, !pixel);
    for (int row : pixelRows_)
        form_->setRowVisible(row, pixel);
    UpdatePreview();
}

TextStrip TextInsertDialog::DrawText(int maxColumns)
{
    // Cleared first, so a notice left from a pixel font does not stay once the outline kind is
    // chosen.
    missingNotice_->clear();
    if (!pixelKind_->isChecked()) {
        TextLook look;
        look.text = text_->text();
        look.font = font_->currentFont();
        look.font.setBold(bold_->isChecked());
        look.font.setItalic(italic_->isChecked());
        look.pixelSize = pixelSize_->value();
        look.offset = offset_->value();
        // The outline text is drawn into as many rows as the picture has.
        look.rows = picture_.Height();
        return RenderText(look, maxColumns);
    }
    PixelFont *font = pixelFont_->Font();
    // With no font, the empty strip has width 0, which leaves the picture unchanged and turns the
    // OK button off; the notice says why.
    if (!font) {
        missingNotice_->setText(pixelFont_->Problem());
        return {};
    }
    PixelTextOptions options;
    options.scale = scale_->value();
    options.spacing = spacing_->value();
    options.offset = offset_->value();
    PixelText text = font->Render(lines_->toPlainText().toStdU32String(), options);
    // Characters the font lacks are still counted in the width; the notice lists them, or is empty
    // when none is missing.
    missingNotice_->setText(QString::fromStdString(MissingCharactersNotice(text.missing)));
    // A width too large for an int is held to the largest int, e.g. 3000000000 becomes 2147483647.
    return {std::move(text.cells),
            static_cast<int>(std::min<long long>(text.width, std::numeric_limits<int>::max()))};
}

void TextInsertDialog::UpdatePreview()
{
    // Rebuilt from the controls each time, so the preview never depends on an earlier state of the
    // dialog.
    StripPlacement placement;
    placement.first = firstColumn_->value();
    placement.replace = replace_->isChecked();
    placement.fitWidth = fitWidth_->isChecked();

    // Nothing past the last possible column is ever drawn.
    const TextStrip strip = DrawText(TBitImage::MaxWidth - placement.first);
    // Starting again from the untouched picture keeps earlier previews from piling up in the
    // result.
    result_ = picture_;
    // An empty strip leaves the result equal to the picture.
    if (strip.width > 0)
        InsertStrip(result_, strip.cells, placement);
    preview_->PictureChanged();
    // Counts the columns of the strip that fall beyond the picture as the placement puts it; at
    // zero, the notice is emptied.
    const int cut = ColumnsCut(picture_.Width(), strip.width, placement);
    cutNotice_->setText(cut > 0 ? CutText(cut) : QString());
    // Accepting is possible only when there is something to insert.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(strip.width > 0);
}
