// Paints the enlarged picture grid with its column and row numbers into the main window's canvas.
#pragma once

#include <QColor>
#include <QFont>

class QImage;
class QPainter;
class TBitImage;

class GridPainter {
public:
    // Paints the grid as seen from the first visible column: the scroll position when the scroll
    // bar is enabled, else 0. Clears the column strip when the width changed and the grid area
    // when the scroll position changed since the previous paint.
    void Paint(QImage &canvas, const TBitImage &picture, int scrollPosition, bool scrollEnabled,
               const QColor &windowColour, const QFont &font);

    // Columns right of the canvas cannot show; painting them anyway gives the same image and is
    // only wanted as a reference.
    void SetPaintHiddenColumns(bool paintHidden) { paintHidden_ = paintHidden; }

private:
    int LastScrollPos = 0;
    int LastWidth = 0;
    bool paintHidden_ = false;
};
