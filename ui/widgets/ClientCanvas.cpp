// The main window's client area keeps one image at the screen's own pixel density, which the grid
// painter draws into, and passes the pointer on in whole client pixels.
#include "widgets/ClientCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QtMath>

namespace {

// Whole client pixels, as a finer pointer position on a scaled screen still lies in that pixel.
QPoint ClientPixel(const QPointF &position) { return QPoint(qFloor(position.x()), qFloor(position.y())); }

} // namespace

ClientCanvas::ClientCanvas(QSize size, const QColor &background, QWidget *parent)
    : QWidget(parent), background_(background)
{
    setFixedSize(size);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage &ClientCanvas::Image()
{
    if (image_.isNull())
        CreateImage();
    return image_;
}

void ClientCanvas::CreateImage()
{
    // One image pixel per device pixel, so the grid stays sharp on dense screens.
    const qreal ratio = devicePixelRatioF();
    image_ = QImage(size() * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(background_);
    imageFresh_ = false;
}

void ClientCanvas::ShowImage(const QRegion &area)
{
    imageFresh_ = true;
    if (!inPaint_ && !area.isEmpty())
        update(area);
}

void ClientCanvas::SetColumnMark(const QRect &area)
{
    if (area == mark_)
        return;
    // The frame's pen reaches a pixel beyond the area on each side.
    update(mark_.adjusted(-2, -2, 2, 2));
    mark_ = area;
    update(mark_.adjusted(-2, -2, 2, 2));
}

void ClientCanvas::SetSelectionFrame(const QRect &area)
{
    if (area == selection_)
        return;
    update(selection_.adjusted(-2, -2, 2, 2));
    selection_ = area;
    update(selection_.adjusted(-2, -2, 2, 2));
}

void ClientCanvas::paintEvent(QPaintEvent *event)
{
    // Made here at the first paint, or anew and painted whole on a screen of another density.
    if (image_.isNull() || devicePixelRatioF() != image_.devicePixelRatio())
        CreateImage();
    inPaint_ = true;
    if (!imageFresh_)
        emit PaintNeeded();
    inPaint_ = false;
    imageFresh_ = false;
    QPainter painter(this);
    const QRect exposed = event->rect();
    const qreal ratio = image_.devicePixelRatio();
    // At one image pixel per screen pixel a plain copy does; the scaling path costs much more.
    if (ratio == 1)
        painter.drawImage(exposed.topLeft(), image_, exposed);
    else
        painter.drawImage(exposed, image_, QRectF(exposed.topLeft() * ratio, exposed.size() * ratio));
    if (!mark_.isEmpty()) {
        painter.setPen(QPen(QColor(255, 128, 0), 2));
        painter.drawRect(QRectF(mark_).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!selection_.isEmpty()) {
        // Black dashes on white show on set and clear cells alike.
        const QRectF frame = QRectF(selection_).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(frame);
    }
}

void ClientCanvas::leaveEvent(QEvent *) { emit PointerLeft(); }

void ClientCanvas::mousePressEvent(QMouseEvent *event)
{
    // Taking the press also keeps the drag's moves and release coming here.
    event->accept();
    emit MousePressed(event->button(), ClientPixel(event->position()), event->modifiers());
}

void ClientCanvas::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMoved(event->buttons(), ClientPixel(event->position()), event->modifiers());
}

void ClientCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseReleased(event->button(), ClientPixel(event->position()), event->modifiers());
}
