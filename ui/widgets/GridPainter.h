// Paints the enlarged picture grid with its column and row numbers into the main window's canvas,
// where GridGeometry places it.
#pragma once

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

class QImage;
class TBitImage;

class GridPainter {
public:
    // Set cells are purple, clear ones white, the lines between them silver.
    static constexpr QRgb SetColour = qRgb(128, 0, 128);
    static constexpr QRgb ClearColour = qRgb(255, 255, 255);
    static constexpr QRgb LineColour = qRgb(192, 192, 192);
    // A clear cell that is set in the frame beneath (the onion skin) is a faint purple.
    static constexpr QRgb UnderlayColour = qRgb(228, 204, 228);

    // Paints the grid as seen from the first visible column, exactly as a paint onto a clear
    // background would look; the cells set in the underlay, if there is one, show faintly where the
    // picture's are clear. Returns the part of the canvas whose pixels may have changed.
    QRegion Paint(QImage &canvas, const TBitImage &picture, const TBitImage *underlay, int firstColumn,
                  const QColor &windowColour, const QFont &font);

    // Paints every column on every call, also those right of the canvas, as the plain reference
    // that the quicker painting must match pixel for pixel.
    void SetPaintEverything(bool everything) { paintEverything_ = everything; }

private:
    // What the canvas showed after the previous paint, apart from the cells.
    struct View {
        int first = -1;
        int width = 0;
        int height = 0;
        QSize canvasSize;
        qreal pixelRatio = 1;
        QColor windowColour;
        QFont font;
        bool operator==(const View &other) const;
    };

    QRegion PaintAll(QImage &canvas, const TBitImage &picture, const TBitImage *underlay, const View &view);
    // Repaints only the visible cells that differ from the previous paint: the full paint
    // would give the very same image when nothing else changed.
    QRegion PaintChangedCells(QImage &canvas, const TBitImage &picture, const TBitImage *underlay);

    bool paintEverything_ = false;
    View painted_;
    std::vector<std::uint8_t> paintedCells_; // visible cells as painted, column by column (see CellLook)
};
