// The pixel font of "Text einfügen…": the installed bitmap fonts by family, size and weight, or a
// font file of the user's choice, opened and ready to draw in.
#pragma once

#include "fonts/PixelFont.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

class PixelFontBox : public QWidget {
    Q_OBJECT

public:
    // Starts with the font taken last, else Spleen 16x32, which fills the 32 rows, else the first one
    // installed.
    explicit PixelFontBox(QWidget *parent = nullptr);

    // The font chosen, or none when none is installed or the chosen one cannot be read.
    PixelFont *Font() { return font_ ? &*font_ : nullptr; }
    // Why there is no font; empty when there is one.
    QString Problem() const { return problem_; }
    // What opens the chosen font again (a pattern or a file), to be kept for the next time.
    QString Choice() const;
    // Takes a font file or pattern, put into the list; false, with a message, when it cannot be read.
    bool Choose(const QString &choice);

signals:
    void FontChanged();

private:
    void OpenChosen();
    void AskForFile();

    QComboBox *list_ = nullptr;
    QPushButton *fileButton_ = nullptr;
    std::optional<PixelFont> font_;
    QString problem_;
};
