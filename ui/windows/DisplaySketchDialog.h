// "Programm für die Anzeige…": the sign and board the user has, how much of the board's flash the
// document takes, how the two are wired, and the sketch saved where the Arduino IDE opens it.
#pragma once

#include "device/DisplaySketch.h"

#include <QDialog>

#include <functional>

class PictureDocument;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class DisplaySketchDialog : public QDialog {
    Q_OBJECT

public:
    // Starts with the choices kept last time; closing it, either way, keeps the ones shown.
    explicit DisplaySketchDialog(const PictureDocument &document, QWidget *parent = nullptr);

    SignChoices Choices() const;
    // The file "Speichern…" wrote, once the dialog was accepted.
    const QString &SavedPath() const { return savedPath_; }

    // How "Speichern…" asks for the file, given the one it suggests: the chosen path, or empty when
    // the user cancels. A file dialog, unless another way is set.
    using PathQuestion = std::function<QString(const QString &suggestion)>;
    void SetPathQuestion(PathQuestion ask) { askForPath_ = std::move(ask); }

signals:
    // Another brightness chosen, for a sign that shows it at once.
    void BrightnessChosen(int brightness);

protected:
    void done(int result) override;

private:
    // The count's caption and range for the display.
    void ShowCountOf(SignDisplay display);
    // Another display chosen: its count, at the display's default.
    void TakeDisplay();
    // The sign's size, the flash used, whether it fits, and the wiring, for the choices shown.
    void ShowChoices();
    // Asks for the file and writes the sketch; once written, the dialog closes.
    void AskAndSave();
    // Writes the sketch for the file chosen: /dir/NAME.ino goes to /dir/NAME/NAME.ino, as the Arduino
    // IDE wants a sketch in a folder of its name, unless /dir is that folder; an existing sketch there is
    // replaced only if the user says so. A name the IDE does not open is refused; a refusal or failure
    // is shown. Returns whether it was written.
    bool SaveTo(const QString &chosen);
    QString SuggestedPath() const;

    const PictureDocument &document_;
    PathQuestion askForPath_;
    QString savedPath_;
    QComboBox *display_ = nullptr;
    QLabel *countLabel_ = nullptr;
    QSpinBox *count_ = nullptr;
    QComboBox *board_ = nullptr;
    QSpinBox *speed_ = nullptr;
    QSpinBox *brightness_ = nullptr;
    QLabel *size_ = nullptr;
    QLabel *flash_ = nullptr;
    QLabel *fault_ = nullptr;
    QTableWidget *wiring_ = nullptr;
    QPushButton *save_ = nullptr;
};
