// Grid painting: cells on a 10-pixel pitch from (25, 25), silver lines, numbers on the window colour.
#include "GridPainter.h"

#include "TBitImage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr int Origin = 25;
constexpr int Pitch = 10;
constexpr int CellSize = 9;
constexpr int GridBottom = Origin + Pitch * TBitImage::Height; // the last line, y = 345
constexpr QRgb Purple = qRgb(128, 0, 128);
constexpr QRgb Silver = qRgb(192, 192, 192);

// A number with its top-left corner at (x, y), on an opaque background of the window colour.
void DrawLabel(QPainter &painter, int x, int y, int number, const QColor &background)
{
    const QString text = QString::number(number);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.drawText(x, y + metrics.ascent(), text);
}

} // namespace

void GridPainter::Paint(QImage &canvas, const TBitImage &picture, int scrollPosition, bool scrollEnabled,
                        const QColor &windowColour, const QFont &font)
{
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);

    const int canvasWidth = static_cast<int>(canvas.deviceIndependentSize().width());
    // Anything at or beyond this x is clipped away, so it is only painted for the reference.
    const int limit = paintHidden_ ? std::numeric_limits<int>::max() / 2 : canvasWidth;
    const int width = picture.Width();
    const int first = scrollEnabled ? scrollPosition : 0;
    const int offset = Pitch * first;

    if (scrollEnabled && first != LastScrollPos)
        painter.fillRect(QRect(Origin, 0, canvasWidth - Origin, GridBottom + 1), windowColour);
    LastScrollPos = scrollPosition;
    if (width != LastWidth)
        painter.fillRect(QRect(0, 0, canvasWidth, Origin - 1), windowColour);
    LastWidth = width;
    // The area right of the last column; its left edge deliberately ignores the scroll offset.
    const int rightOfGrid = Pitch * width + Origin + 1;
    if (rightOfGrid < canvasWidth)
        painter.fillRect(QRect(rightOfGrid, Origin, canvasWidth - rightOfGrid, GridBottom + 1 - Origin),
                         windowColour);

    // Column c's left line stands at x = 10c - a + 25; columns whose line is at or past the limit
    // cannot show.
    const int lastColumn = std::min(width - 1, first + (limit - Origin - 1) / Pitch);
    for (int c = first; c <= lastColumn; ++c) {
        const int x = Pitch * c - offset + Origin + 1;
        for (int r = 0; r < TBitImage::Height; ++r)
            painter.fillRect(QRect(x, Pitch * r + Origin + 1, CellSize, CellSize),
                             picture.GetPixel(c, r) ? Purple : qRgb(255, 255, 255));
    }

    const int lineEnd = std::min(Pitch * width - offset + Origin, limit); // exclusive
    for (int r = 0; r <= TBitImage::Height; ++r)
        painter.fillRect(QRect(Origin, Pitch * r + Origin, lineEnd - Origin, 1), Silver);
    for (int c = first; c <= std::min(width, lastColumn + 1); ++c)
        painter.fillRect(QRect(Pitch * c - offset + Origin, Origin, 1, GridBottom - Origin), Silver);

    DrawLabel(painter, Origin, 10, first, windowColour);
    DrawLabel(painter, 10, Origin, 0, windowColour);
    for (int e = 1; e <= (width - first) / 8 && 80 * e + 15 < limit; ++e)
        DrawLabel(painter, 80 * e + 15, 10, first + 8 * e - 1, windowColour);
    for (int e = 1; e <= 4; ++e)
        DrawLabel(painter, 10, 80 * e + 15, 8 * e - 1, windowColour);
    const int lastLabelX = Pitch * width - offset + 15;
    if ((width - first) % 8 > 0 && lastLabelX < limit)
        DrawLabel(painter, lastLabelX, 10, width - 1, windowColour);
}
