// Every frame of the document as a small picture, side by side, with its number and duration: a
// click shows a frame, a drag puts it in another place.
#pragma once

#include "model/Frame.h"

#include <QImage>
#include <QWidget>

#include <vector>

class FrameStrip : public QWidget {
    Q_OBJECT

public:
    // A frame's picture in the strip: one pixel a cell, at most this wide.
    static constexpr int ThumbnailWidth = 120;

    // The frames must outlive the strip.
    explicit FrameStrip(const Frames &frames, QWidget *parent = nullptr);

    // The frames came, went, moved or changed their width or durations.
    void FramesChanged();
    // One frame's cells changed.
    void FrameChanged(int frame);
    void SetCurrent(int frame);
    // Where a frame stands in the strip.
    QRect FrameRect(int frame) const;

signals:
    void FrameClicked(int frame);
    // The frame was dragged into another place: it goes to the place "to".
    void FrameDragged(int from, int to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int Pitch() const;
    int FrameAt(int x) const;
    // The place a dragged frame goes to when dropped at x.
    int PlaceAt(int x) const;
    const QImage &Thumbnail(int frame);

    const Frames &frames_;
    std::vector<QImage> thumbnails_; // null: to be made when next shown
    int current_ = 0;
    int pressed_ = -1;
    int pressX_ = 0;
    bool dragging_ = false;
};
