// The dialog of "Text einfügen…": a line of text in a font of the user's choice, drawn into the
// picture one pixel a cell, with a preview of the cells as they will be.
#pragma once

#include "model/TBitImage.h"

#include <QDialog>

class CellPreview;
class QCheckBox;
class QDialogButtonBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSpinBox;

class TextInsertDialog : public QDialog {
    Q_OBJECT

public:
    // The text goes into the picture, which stays as it is, from the given column on; the picture
    // must outlive the dialog.
    TextInsertDialog(const TBitImage &picture, int firstColumn, QWidget *parent = nullptr);

    // The picture with the text in it, as the preview shows it.
    const TBitImage &Result() const { return result_; }

private:
    void CreateControls(int firstColumn);
    // Draws the text anew after any change and shows the outcome.
    void UpdatePreview();

    const TBitImage &picture_;
    TBitImage result_;
    QLineEdit *text_ = nullptr;
    QFontComboBox *font_ = nullptr;
    QSpinBox *pixelSize_ = nullptr;
    QCheckBox *bold_ = nullptr;
    QCheckBox *italic_ = nullptr;
    QSpinBox *offset_ = nullptr;
    QSpinBox *firstColumn_ = nullptr;
    QRadioButton *replace_ = nullptr;
    QRadioButton *add_ = nullptr;
    QCheckBox *fitWidth_ = nullptr;
    QLabel *cutNotice_ = nullptr;
    QScrollArea *previewArea_ = nullptr;
    CellPreview *preview_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};
