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

    // The picture as the preview shows it: the first frame's.
    const TBitImage &Result() const { return result_; }
    // Every frame as it would be inserted, with its duration.
    Frames ResultFrames() const { return image_.ConvertAll(Settings()); }
    ImageImport::Settings Settings() const;
    // Whether the frames go after the current one ("Anhängen") instead of replacing ("Ersetzen"):
    // an animation's frames replace all frames, a single image the current frame's picture.
    bool Appends() const;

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
    QRadioButton *replace_ = nullptr;
    QRadioButton *append_ = nullptr;
    QLabel *sizeInfo_ = nullptr;
    CellPreview *preview_ = nullptr;
};
