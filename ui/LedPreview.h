// The "LED-Vorschau" window: the picture as it will look on an LED matrix, standing or running as
// a banner at a chosen speed.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class LedPanel;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TBitImage;

class LedPreview : public QWidget {
    Q_OBJECT

public:
    explicit LedPreview(QWidget *parent = nullptr);

    // The picture as drawn, and the grid's first visible column, where a standing panel starts.
    void ShowPicture(const TBitImage &picture, int firstColumn);
    LedPanel &Panel() { return *panel_; }

private:
    void CreateControls();
    void StartOrStop();
    // Moves the banner as far as the time since the start and the speed say.
    void Animate();

    LedPanel *panel_ = nullptr;
    QSpinBox *columns_ = nullptr;
    QComboBox *colour_ = nullptr;
    QCheckBox *running_ = nullptr;
    QSpinBox *speed_ = nullptr;
    QPushButton *startStop_ = nullptr;
    QTimer frames_;
    QElapsedTimer clock_;
    qint64 stepsDone_ = 0;
};
