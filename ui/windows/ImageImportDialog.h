// The dialog of "Bild importieren…": how an image file becomes cells, with a preview of them.
#pragma once

#include "io/ImageImport.h"

#include <QDialog>

class CellPreview;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

class ImageImportDialog : public QDialog {
    Q_OBJECT

public:
    // The image's scaled strip must be loaded; the other size is loaded when it is chosen.
    ImageImportDialog(ImageImport &image, QWidget *parent = nullptr);

    // The picture as the preview shows it.
    const TBitImage &Result() const { return result_; }
    ImageImport::Settings Settings() const;

private:
    void CreateControls();
    // Converts the strip anew after any change and shows the outcome.
    void UpdatePreview();

    ImageImport &image_;
    TBitImage result_;
    QRadioButton *scaled_ = nullptr;
    QRadioButton *original_ = nullptr;
    QRadioButton *background_ = nullptr;
    QRadioButton *threshold_ = nullptr;
    QRadioButton *dither_ = nullptr;
    QSlider *thresholdSlider_ = nullptr;
    QSpinBox *thresholdBox_ = nullptr;
    QCheckBox *invert_ = nullptr;
    QLabel *sizeInfo_ = nullptr;
    CellPreview *preview_ = nullptr;
};
