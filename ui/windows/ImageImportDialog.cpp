// The import dialog: controls and preview.
#include "windows/ImageImportDialog.h"

#include "widgets/CellPreview.h"
#include "widgets/NamedControl.h"
#include "windows/Messages.h"
#include "windows/WorkWithProgress.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

// The constructor fills result_ and the size line before the dialog is shown, from the scaled
// strip that the caller must already have loaded.
ImageImportDialog::ImageImportDialog(ImageImport &image, QWidget *parent) : QDialog(parent), image_(image)
{
    setObjectName(QStringLiteral("ImageImportDialog"));
    setWindowTitle(QStringLiteral("Bild importieren"));
    CreateControls();
    UpdatePreview();
}

void ImageImportDialog::CreateControls()
{
    // The choices start as "scaled", "threshold" and "Ersetzen"; Settings and Appends read them
    // straight from the buttons.
    scaled_ = Named<QRadioButton>("Scaled", QStringLiteral("Auf 32 Zeilen &skalieren"));
    original_ = Named<QRadioButton>("Original", QStringLiteral("&Originalgröße"));
    scaled_->setChecked(true);
    background_ = Named<QRadioButton>("Background", QStringLiteral("&Hintergrundfarbe"));
    threshold_ = Named<QRadioButton>("Threshold", QStringLiteral("S&chwelle"));
    dither_ = Named<QRadioButton>("Dither", QStringLiteral("&Rasterung"));
    threshold_->setChecked(true);
    thresholdSlider_ = Named<QSlider>("ThresholdSlider", Qt::Horizontal);
    thresholdBox_ = Named<QSpinBox>("ThresholdBox");
    // Slider and box share the range from LeastThreshold to MostThreshold and start at
    // DefaultThreshold.
    thresholdSlider_->setRange(LeastThreshold, MostThreshold);
    thresholdBox_->setRange(LeastThreshold, MostThreshold);
    thresholdSlider_->setValue(DefaultThreshold);
    thresholdBox_->setValue(DefaultThreshold);
    invert_ = Named<QCheckBox>("Invert", QStringLiteral("&Invertieren"));
    replace_ = Named<QRadioButton>("Replace", QStringLiteral("&Ersetzen"));
    append_ = Named<QRadioButton>("Append", QStringLiteral("An&hängen"));
    replace_->setChecked(true);
    sizeInfo_ = Named<QLabel>("SizeInfo");
    // The preview is built over result_, which UpdatePreview replaces; PictureChanged then tells
    // the preview to redraw.
    preview_ = Named<CellPreview>("Preview", result_);
    QScrollArea *previewArea = CellPreview::InScrollArea(preview_);
    auto *buttons = Named<QDialogButtonBox>("Buttons", QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *sizeGroup = new QGroupBox(QStringLiteral("Größe"));
    auto *sizeLayout = new QVBoxLayout(sizeGroup);
    sizeLayout->addWidget(scaled_);
    sizeLayout->addWidget(original_);
    auto *conversionGroup = new QGroupBox(QStringLiteral("Umwandlung"));
    auto *conversionLayout = new QGridLayout(conversionGroup);
    conversionLayout->addWidget(background_, 0, 0);
    conversionLayout->addWidget(threshold_, 1, 0);
    conversionLayout->addWidget(thresholdSlider_, 1, 1);
    conversionLayout->addWidget(thresholdBox_, 1, 2);
    conversionLayout->addWidget(dither_, 2, 0);
    auto *insertGroup = new QGroupBox(QStringLiteral("Einfügen"));
    auto *insertLayout = new QVBoxLayout(insertGroup);
    insertLayout->addWidget(replace_);
    insertLayout->addWidget(append_);
    auto *choices = new QHBoxLayout;
    choices->addWidget(sizeGroup);
    choices->addWidget(conversionGroup, 1);
    choices->addWidget(insertGroup);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(invert_);
    layout->addWidget(previewArea);
    layout->addWidget(sizeInfo_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Slider and box copy each other's value. Setting a value that is already set sends no second
    // valueChanged, so this stops after one round. Only the box's change redraws, so a slider move
    // updates the preview once, through the box.
    connect(thresholdSlider_, &QSlider::valueChanged, thresholdBox_, &QSpinBox::setValue);
    connect(thresholdBox_, &QSpinBox::valueChanged, thresholdSlider_, &QSlider::setValue);
    connect(thresholdBox_, &QSpinBox::valueChanged, this, &ImageImportDialog::UpdatePreview);
    // One of each pair of radio buttons tells of every change.
    for (QAbstractButton *button :
         std::initializer_list<QAbstractButton *>{original_, background_, dither_, invert_})
        connect(button, &QAbstractButton::toggled, this, &ImageImportDialog::UpdatePreview);
}

bool ImageImportDialog::Appends() const { return append_->isChecked(); }

ImageImport::Settings ImageImportDialog::Settings() const
{
    ImageImport::Settings settings;
    // Scaling to 32 rows is chosen only when "scaled" is checked; any other state means the
    // original size.
    settings.size = scaled_->isChecked() ? ImageImport::Size::ScaledTo32Rows : ImageImport::Size::Original;
    // When neither background nor dithering is checked, threshold is used.
    settings.conversion = background_->isChecked() ? ImageImport::Conversion::Background
                          : dither_->isChecked()   ? ImageImport::Conversion::Dither
                                                   : ImageImport::Conversion::Threshold;
    // The threshold is always sent, even when the conversion ignores it.
    settings.threshold = thresholdBox_->value();
    settings.invert = invert_->isChecked();
    return settings;
}

void ImageImportDialog::UpdatePreview()
{
    // The image as it is is decoded only when first asked for, with its progress when that takes a
    // while; should it fail or be cancelled, it stays scaled.
    if (original_->isChecked() && !image_.IsLoaded(ImageImport::Size::Original)) {
        QString error;
        // A false result means nothing was read, for example when the work was cancelled. An error
        // string means it was read but failed.
        const bool read = RunWithProgress(
            this, QStringLiteral("Das Bild wird in Originalgröße gelesen…"), [&](WorkProgress &progress) {
                error = image_.Load(ImageImport::Size::Original,
                                    [&](double done) { return progress.Report(done); });
            });
        if (!read || !error.isEmpty()) {
            // A cancelled read is not reported. Only a read that returned an error shows the same
            // message that opening a file gives.
            if (read)
                WarnUser(this, "FileMessage", error);
            // Checking "scaled" unchecks "original" in their group. That toggle runs UpdatePreview
            // again, which converts the scaled strip. The return keeps this call from converting a
            // second time.
            scaled_->setChecked(true);
            return;
        }
    }
    const ImageImport::Settings settings = Settings();
    // The slider and box can be used only with the threshold conversion.
    thresholdSlider_->setEnabled(settings.conversion == ImageImport::Conversion::Threshold);
    thresholdBox_->setEnabled(thresholdSlider_->isEnabled());
    // Only the first frame is converted for the preview; ResultFrames converts every frame only
    // when it is asked for.
    result_ = image_.Convert(settings);
    preview_->PictureChanged();
    const QSize size = image_.ImageSize();
    // With 3 frames this adds ", 3 Bilder"; a single image adds nothing.
    const QString frames =
        image_.FrameCount() > 1 ? QStringLiteral(", %1 Bilder").arg(image_.FrameCount()) : QString();
    // For example "Bild 640 × 480 Pixel, 3 Bilder, im Bild 120 Spalten": the pixel size comes from
    // the image, and the column count from the converted picture.
    sizeInfo_->setText(QStringLiteral("Bild %1 × %2 Pixel%3, im Bild %4 Spalten")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(frames)
                           .arg(result_.Width()));
}
