// "Anzeige einrichten…": the test pattern's text to run on the display, the eight ways the display
// may show it, and, once the user has clicked the one they see, the boxes set so that the display
// shows pictures the right way round.
#pragma once

#include "model/DataOptions.h"
#include "model/Frame.h"
#include "text/TextFormats.h"

#include <QDialog>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class DisplaySetupDialog : public QDialog {
    Q_OBJECT

public:
    // The pattern, as high as the pictures, is written under the options the boxes have now, in the
    // output's format; export asks for a file and writes the text given to it.
    DisplaySetupDialog(const DataOptions &options, const OutputFormat &output, int height,
                       std::function<void(const std::string &text)> exportText, QWidget *parent = nullptr);

    // The pattern's text, as shown.
    const std::string &PatternText() const { return patternText_; }
    // Picks the way the display shows the pattern, as a click on it does.
    void ChooseView(int view);
    // The options found for the view chosen; the options given while none is chosen.
    DataOptions FoundOptions() const;
    bool KeepAsDefault() const;

private:
    void ShowWhatChanges();

    DataOptions options_;
    std::string patternText_;
    std::array<Frames, 8> views_; // each a frame of the pattern as one reading shows it
    QButtonGroup *viewButtons_ = nullptr;
    QLabel *changes_ = nullptr;
    QCheckBox *keep_ = nullptr;
    QPushButton *apply_ = nullptr;
};

// "Spiegeln an, Bytes intern spiegeln aus": what setting the options changes in the boxes, in German;
// empty when nothing changes.
QString ChangedBoxes(const DataOptions &before, const DataOptions &after);
