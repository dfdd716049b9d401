/*
 * Draws the tool bar's and the flip buttons' icons as 16 by 16 pixmaps in the grid's set colour.
 * ToolIcon and FlipIcon each hand a drawing function to DrawnIcon. DrawnIcon captures that
 * function in a closure, which paints it onto a fresh transparent, antialiased pixmap and returns
 * the icon; the closure is passed to DeferredIcon.
 */
#include "tools/ToolIcons.h"

#include "widgets/DeferredIcon.h"
#include "widgets/GridPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>

namespace {

void DrawShape(QPainter &painter, ToolKind kind)
{
    const QColor ink = QColor::fromRgb(GridPainter::SetColour);
    painter.setPen(QPen(ink, 1.5));
    // The filled cases set the brush and fall through to their outline case, so a filled shape and
    // its hollow one share one geometry and the 1.5 pen.
    switch (kind) {
    case ToolKind::Pen:
        painter.drawLine(QPointF(3, 13), QPointF(12, 4));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(3, 13), 1.5, 1.5);
        break;
    case ToolKind::Line:
        painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
        break;
    case ToolKind::FilledRectangle:
        painter.setBrush(ink);
        [[fallthrough]];
    case ToolKind::Rectangle:
        painter.drawRect(QRectF(2.5, 4.5, 11, 8));
        break;
    case ToolKind::FilledEllipse:
        painter.setBrush(ink);
        [[fallthrough]];
    case ToolKind::Ellipse:
        painter.drawEllipse(QRectF(1.5, 3.5, 13, 9));
        break;
    case ToolKind::Fill: {
        // A tipped bucket pouring.
        QPainterPath bucket;
        bucket.addRect(QRectF(3.5, 5.5, 7, 7));
        // The square's centre is (7, 9), since 3.5 + 7 / 2 = 7 and 5.5 + 7 / 2 = 9. Moving the
        // centre to the origin, turning by -30 degrees and moving it back tips the bucket about
        // its own middle, without shifting it.
        painter.drawPath(QTransform().translate(7, 9).rotate(-30).translate(-7, -9).map(bucket));
        painter.setBrush(ink);
        // The filled drop sits right of the tipped bucket, and the brush stays set for it only.
        painter.drawEllipse(QPointF(13, 12), 1.5, 2);
        break;
    }
    case ToolKind::Selection:
        // Thinner than the other tools' 1.5 pen, so the dashes stay distinct at this size.
        painter.setPen(QPen(ink, 1, Qt::DashLine));
        painter.drawRect(QRectF(2.5, 3.5, 11, 9));
        break;
    }
}

QIcon DrawnIcon(std::function<void(QPainter &)> draw)
{
    // The drawing function is captured by value, so it is still there whenever the closure runs.
    return DeferredIcon(
        [draw] {
            QPixmap pixmap(16, 16);
            // Transparent, so only the strokes show on whatever background the icon lands on.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
            return QIcon(pixmap);
        },
        true);
}

} // namespace

QIcon ToolIcon(ToolKind kind)
{
    return DrawnIcon([kind](QPainter &painter) { DrawShape(painter, kind); });
}

QIcon FlipIcon(bool leftRight)
{
    return DrawnIcon([leftRight](QPainter &painter) {
        const QColor ink = QColor::fromRgb(GridPainter::SetColour);
        if (!leftRight)
            painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        painter.setPen(QPen(ink, 1));
        painter.setBrush(ink);
        // The filled triangle lies left of the axis at x = 8. The hollow one is its mirror: (7,
        // 2), (7, 14), (1, 14) reflected across x = 8 give (9, 2), (9, 14), (15, 14).
        painter.drawPolygon(QPolygonF({QPointF(7, 2), QPointF(7, 14), QPointF(1, 14)}));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(QPolygonF({QPointF(9, 2), QPointF(9, 14), QPointF(15, 14)}));
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawLine(QPointF(8, 0), QPointF(8, 16));
    });
}
