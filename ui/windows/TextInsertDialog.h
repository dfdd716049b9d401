// The dialog of "Text einfügen…": a line of text in an outline font of the user's choice, or lines
// of text in a pixel font, drawn into the picture one pixel a cell, with a preview of the cells as
// they will be.
#pragma once

#include "io/TextPicture.h"
#include "model/TBitImage.h"

#include <QDialog>

#include <vector>

class CellPreview;
class PixelFontBox;
class QPlainTextEdit;
class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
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
    // Shows the controls of the kind of font chosen.
    void ShowFontKind();
    // Draws the text anew after any change and shows the outcome.
    void UpdatePreview();
    // The text's cells from column 0 on, at most so many columns, and its whole width; the
    // characters a pixel font lacks go to the notice.
    TextStrip DrawText(int maxColumns);

    const TBitImage &picture_;
    TBitImage result_;
    QRadioButton *outlineKind_ = nullptr;
    QRadioButton *pixelKind_ = nullptr;
    QLineEdit *text_ = nullptr;
    QPlainTextEdit *lines_ = nullptr;
    PixelFontBox *pixelFont_ = nullptr;
    QSpinBox *scale_ = nullptr;
    QSpinBox *spacing_ = nullptr;
    QLabel *missingNotice_ = nullptr;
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
    QFormLayout *form_ = nullptr;
    std::vector<int> outlineRows_;
    std::vector<int> pixelRows_;
};
