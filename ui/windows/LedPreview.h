// The "LED-Vorschau" window: the document's current frame as it will look on an LED matrix, standing
// or running as a banner at a chosen speed, or all frames played in turn for their durations,
// following every change. Banner and animation run only while the window is shown.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class LedPanel;
class PictureDocument;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class LedPreview : public QWidget {
    Q_OBJECT

public:
    // The document must outlive the window.
    explicit LedPreview(const PictureDocument &document, QWidget *parent = nullptr);

    // The grid's first visible column, where a standing panel starts.
    void SetFirstColumn(int column);
    LedPanel &Panel() { return *panel_; }
    // Whether the banner is moving now, and whether the frames are being played.
    bool IsBannerMoving() const { return bannerStep_.isActive(); }
    bool IsPlayingFrames() const { return frameChange_.isActive(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateControls(const PictureDocument &document);
    void StartOrStop();
    void Start();
    // Plays the frames from the one shown, or stops and shows the document's current frame again.
    void PlayFrames(bool play);
    void NextFrame();
    // Moves the banner as far as the time since the start and the speed say.
    void MoveBanner();

    LedPanel *panel_ = nullptr;
    QSpinBox *columns_ = nullptr;
    QComboBox *colour_ = nullptr;
    QCheckBox *running_ = nullptr;
    QCheckBox *animated_ = nullptr;
    QSpinBox *speed_ = nullptr;
    QPushButton *startStop_ = nullptr;
    const PictureDocument &document_;
    QTimer bannerStep_;
    QTimer frameChange_;
    QElapsedTimer clock_;
    qint64 stepsDone_ = 0;
    // The banner was running when the window was hidden, and runs on when it is shown again.
    bool resumeWhenShown_ = false;
};
