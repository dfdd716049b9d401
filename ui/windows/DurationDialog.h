// The dialog of "Dauer…": how long the current frame, or every frame, stands.
#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

class DurationDialog : public QDialog {
    Q_OBJECT

public:
    DurationDialog(int duration, QWidget *parent = nullptr);

    int Duration() const;
    bool ForAllFrames() const;

private:
    QSpinBox *duration_ = nullptr;
    QCheckBox *allFrames_ = nullptr;
};
