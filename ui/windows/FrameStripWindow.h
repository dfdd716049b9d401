// The "Bildleiste" window: the frame strip, scrolled sideways, beside the main window's work.
#pragma once

#include <QWidget>

#include "model/Frame.h"

class FrameStrip;
class QScrollArea;

class FrameStripWindow : public QWidget {
    Q_OBJECT

public:
    // The frames must outlive the window.
    explicit FrameStripWindow(const Frames &frames, QWidget *parent = nullptr);

    FrameStrip &Strip() { return *strip_; }
    // Scrolls the frame into view.
    void ShowFrame(int frame);

signals:
    // The window was closed or hidden by its own frame.
    void Hidden();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    FrameStrip *strip_ = nullptr;
    QScrollArea *area_ = nullptr;
};
