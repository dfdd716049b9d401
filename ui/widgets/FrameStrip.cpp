// Painting the frame strip and following the pointer in it.
#include "widgets/FrameStrip.h"

#include "widgets/GridPainter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Margin = 6;
constexpr int CaptionHeight = 16;

} // namespace

FrameStrip::FrameStrip(const Frames &frames, QWidget *parent) : QWidget(parent), frames_(frames)
{
    FramesChanged();
}

int FrameStrip::Pitch() const
{
    // Every slot is as wide as the first frame's thumbnail plus a margin on each side, so the
    // strip needs at least one frame. For example, a picture 200 columns wide gives min(200, 120)
    // + 12 = 132 pixels.
    return std::min(frames_.front().picture.Width(), ThumbnailWidth) + 2 * Margin;
}

void FrameStrip::FramesChanged()
{
    // Dropping every thumbnail makes Thumbnail rebuild each one the next time its frame is
    // painted.
    thumbnails_.assign(frames_.size(), QImage());
    // The height allows for the tallest possible picture, so the strip keeps one height whatever
    // the frames' heights.
    setFixedSize(Pitch() * static_cast<int>(frames_.size()),
                 2 * Margin + TBitImage::MaxHeight + CaptionHeight);
    update();
}

void FrameStrip::FrameChanged(int frame)
{
    if (frame < 0 || frame >= static_cast<int>(thumbnails_.size()))
        return;
    thumbnails_[static_cast<std::size_t>(frame)] = QImage();
    update(FrameRect(frame));
}

void FrameStrip::SetCurrent(int frame)
{
    if (frame == current_)
        return;
    // Only the old and the new current slots are repainted.
    update(FrameRect(current_));
    current_ = frame;
    update(FrameRect(current_));
}

QRect FrameStrip::FrameRect(int frame) const { return QRect(Pitch() * frame, 0, Pitch(), height()); }

const QImage &FrameStrip::Thumbnail(int frame)
{
    QImage &thumbnail = thumbnails_[static_cast<std::size_t>(frame)];
    if (!thumbnail.isNull())
        return thumbnail;
    const TBitImage &picture = frames_[static_cast<std::size_t>(frame)].picture;
    // Wide pictures give every n-th column.
    const int width = std::min(picture.Width(), ThumbnailWidth);
    thumbnail = QImage(width, picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(thumbnail.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = picture.GetPixel(x * picture.Width() / width, y) ? GridPainter::SetColour
                                                                       : GridPainter::ClearColour;
    }
    return thumbnail;
}

void FrameStrip::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // Only frames that overlap the damaged rectangle are painted, so no other thumbnails are made.
    // With a pitch of 132, a rectangle from x = 140 to 300 paints frames 1 and 2.
    const int firstShown = std::max(0, event->rect().left() / Pitch());
    const int lastShown = std::min(static_cast<int>(frames_.size()) - 1, event->rect().right() / Pitch());
    for (int frame = firstShown; frame <= lastShown; ++frame) {
        const QRect area = FrameRect(frame);
        if (frame == current_)
            painter.fillRect(area.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
        const QImage &thumbnail = Thumbnail(frame);
        const QPoint at(area.left() + Margin, Margin);
        painter.drawImage(at, thumbnail);
        painter.setPen(QColor(GridPainter::LineColour));
        // With a one-pixel pen, this outline lies just outside the image on every side.
        painter.drawRect(QRect(at, thumbnail.size()).adjusted(-1, -1, 0, 0));
        painter.setPen(palette().color(frame == current_ ? QPalette::HighlightedText : QPalette::WindowText));
        // Captions sit below the tallest possible picture, so they line up across frames.
        painter.drawText(QRect(area.left(), Margin + TBitImage::MaxHeight + 2, area.width(), CaptionHeight),
                         Qt::AlignCenter,
                         QStringLiteral("%1 · %2 ms")
                             .arg(frame + 1)
                             .arg(frames_[static_cast<std::size_t>(frame)].duration));
    }
}

int FrameStrip::FrameAt(int x) const
{
    const int frame = x / Pitch();
    // Division truncates toward zero, so x = -5 would give frame 0 without the x >= 0 test.
    return x >= 0 && frame < static_cast<int>(frames_.size()) ? frame : -1;
}

int FrameStrip::PlaceAt(int x) const
{
    // A drop beyond either end goes to the first or the last place.
    return std::clamp(x / Pitch(), 0, static_cast<int>(frames_.size()) - 1);
}

void FrameStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside every frame leaves -1, and the move and the release then ignore it.
    pressed_ = FrameAt(event->position().toPoint().x());
    pressX_ = event->position().toPoint().x();
    dragging_ = false;
}

void FrameStrip::mouseMoveEvent(QMouseEvent *event)
{
    // The pointer must travel the platform's drag distance sideways before the press counts as a
    // drag; smaller movements stay a click.
    if (pressed_ >= 0 &&
        std::abs(event->position().toPoint().x() - pressX_) >= QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
}

void FrameStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressed_ < 0)
        return;
    const int pressed = pressed_;
    pressed_ = -1;
    unsetCursor();
    if (!dragging_) {
        emit FrameClicked(pressed);
        return;
    }
    const int place = PlaceAt(event->position().toPoint().x());
    // A drop back on the frame's own slot emits nothing.
    if (place != pressed)
        emit FrameDragged(pressed, place);
}
