// Grid painting: cells on a 10-pixel pitch from (25, 25), silver lines, numbers on the window colour.
#include "widgets/GridPainter.h"

#include "model/TBitImage.h"
#include "widgets/GridGeometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using GridGeometry::CellSquare;
using GridGeometry::Origin;
using GridGeometry::Pitch;
constexpr QRgb Purple = GridPainter::SetColour;
constexpr QRgb White = GridPainter::ClearColour;
constexpr QRgb Silver = GridPainter::LineColour;

// How a cell looks: 0 clear, 1 set, 2 clear over a set cell of the underlay.
std::uint8_t CellLook(const TBitImage &picture, const TBitImage *underlay, int column, int row)
{
    if (picture.GetPixel(column, row))
        return 1;
    return underlay && underlay->GetPixel(column, row) ? 2 : 0;
}

QRgb LookColour(std::uint8_t look)
{
    const QRgb colours[] = {White, Purple, GridPainter::UnderlayColour};
    return colours[look];
}
constexpr int Unlimited = std::numeric_limits<int>::max() / 2;

// A number with its top-left corner at (x, y), on an opaque background of the window colour.
void DrawLabel(QPainter &painter, int x, int y, int number, const QColor &background)
{
    const QString text = QString::number(number);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.drawText(x, y + metrics.ascent(), text);
}

// The last column that can show when anything at or beyond x = limit is clipped away: column
// c's left line stands at x = 10 (c - first) + 25.
int LastVisibleColumn(int first, int width, int limit)
{
    return std::min(width - 1, first + (limit - Origin - 1) / Pitch);
}

} // namespace

bool GridPainter::View::operator==(const View &other) const
{
    return first == other.first && width == other.width && height == other.height &&
           canvasSize == other.canvasSize && pixelRatio == other.pixelRatio &&
           windowColour == other.windowColour && font == other.font;
}

QRegion GridPainter::Paint(QImage &canvas, const TBitImage &picture, const TBitImage *underlay,
                           int firstColumn, const QColor &windowColour, const QFont &font)
{
    View view;
    view.first = firstColumn;
    view.width = picture.Width();
    view.height = picture.Height();
    view.canvasSize = canvas.deviceIndependentSize().toSize();
    view.pixelRatio = canvas.devicePixelRatio();
    view.windowColour = windowColour;
    view.font = font;
    // With the same view, only cells can differ from the last paint.
    if (!paintEverything_ && view == painted_)
        return PaintChangedCells(canvas, picture, underlay);
    return PaintAll(canvas, picture, underlay, view);
}

QRegion GridPainter::PaintAll(QImage &canvas, const TBitImage &picture, const TBitImage *underlay,
                              const View &view)
{
    QPainter painter(&canvas);
    painter.setFont(view.font);
    painter.setPen(Qt::black);

    const int canvasWidth = view.canvasSize.width();
    // Anything at or beyond this x is clipped away, so it is only painted for the reference.
    const int limit = paintEverything_ ? Unlimited : canvasWidth;
    const int width = view.width;
    const int height = view.height;
    const int first = view.first;
    const int offset = Pitch * first;
    const QColor &background = view.windowColour;

    // The whole area starts clear, so nothing of an earlier view (a number of another size or
    // scroll position) can stay behind; a lower picture leaves the rest of the grid's room empty.
    const int lowestLabel = 80 * 4 + 15 + painter.fontMetrics().height();
    const QRect area(0, 0, canvasWidth, std::max(GridGeometry::Bottom + 1, lowestLabel));
    painter.fillRect(area, background);

    const int lastColumn = LastVisibleColumn(first, width, limit);
    paintedCells_.clear();
    for (int c = first; c <= lastColumn; ++c)
        for (int r = 0; r < height; ++r) {
            const std::uint8_t look = CellLook(picture, underlay, c, r);
            painter.fillRect(CellSquare(c, r, first), LookColour(look));
            if (c < first + (canvasWidth - Origin - 1) / Pitch + 1)
                paintedCells_.push_back(look);
        }

    const int lineEnd = std::min(Pitch * width - offset + Origin, limit); // exclusive
    for (int r = 0; r <= height; ++r)
        painter.fillRect(QRect(Origin, Pitch * r + Origin, lineEnd - Origin, 1), Silver);
    for (int c = first; c <= std::min(width, lastColumn + 1); ++c)
        painter.fillRect(QRect(Pitch * c - offset + Origin, Origin, 1, Pitch * height), Silver);

    DrawLabel(painter, Origin, 10, first, background);
    DrawLabel(painter, 10, Origin, 0, background);
    for (int e = 1; e <= (width - first) / 8 && 80 * e + 15 < limit; ++e)
        DrawLabel(painter, 80 * e + 15, 10, first + 8 * e - 1, background);
    for (int e = 1; e <= BytesPerColumn(height); ++e)
        DrawLabel(painter, 10, 80 * e + 15, 8 * e - 1, background);
    const int lastLabelX = Pitch * width - offset + 15;
    if ((width - first) % 8 > 0 && lastLabelX < limit)
        DrawLabel(painter, lastLabelX, 10, width - 1, background);

    painted_ = view;
    return area;
}

QRegion GridPainter::PaintChangedCells(QImage &canvas, const TBitImage &picture, const TBitImage *underlay)
{
    QRect changed;
    // Most calls (a hover, a move within one cell) change nothing and need no painter at all.
    std::optional<QPainter> painter;
    const int lastColumn = LastVisibleColumn(painted_.first, painted_.width, painted_.canvasSize.width());
    auto cell = paintedCells_.begin();
    for (int c = painted_.first; c <= lastColumn; ++c)
        for (int r = 0; r < painted_.height; ++r, ++cell) {
            const std::uint8_t look = CellLook(picture, underlay, c, r);
            if (look == *cell)
                continue;
            *cell = look;
            const QRect square = CellSquare(c, r, painted_.first);
            if (!painter)
                painter.emplace(&canvas);
            painter->fillRect(square, LookColour(look));
            changed |= square;
        }
    return changed;
}
