// Where the enlarged grid stands in the main window's client area: one definition for the painter,
// the pointer, the column frame and the tests.
#pragma once

#include "model/TBitImage.h"

#include <QPoint>
#include <QRect>

namespace GridGeometry {

// The grid's top-left line crossing is at (Origin, Origin); lines stand Pitch pixels apart and the
// squares between them are CellSize pixels wide and high.
constexpr int Origin = 25;
constexpr int Pitch = 10;
constexpr int CellSize = Pitch - 1;
// The line under the last row of a picture so high; the grid's room ends under the 32nd row, at
// y = 345, whatever the height.
constexpr int BottomOf(int rows) { return Origin + Pitch * rows; }
constexpr int Bottom = BottomOf(TBitImage::MaxHeight);
// Columns that fit beside the row numbers: the last one's right line stands at x = 705 in a client
// area 713 pixels wide. The scroll bar lets the last ColumnsInView - 1 columns be brought into view.
constexpr int ColumnsInView = 68;

// The square of a cell when the view starts at column first.
constexpr QRect CellSquare(int column, int row, int first)
{
    return QRect(Pitch * (column - first) + Origin + 1, Pitch * row + Origin + 1, CellSize, CellSize);
}

// The centre of a cell's square.
constexpr QPoint CellCentre(int column, int row, int first = 0)
{
    return CellSquare(column, row, first).topLeft() + QPoint(CellSize / 2, CellSize / 2);
}

// A frame around a column's cells (of a picture so high) and the lines beside them.
constexpr QRect ColumnFrame(int column, int first, int rows)
{
    return QRect(Pitch * (column - first) + Origin - 1, Origin - 1, Pitch + 3, Pitch * rows + 3);
}

// A frame around the cells of an area (columns and rows of the picture) and the lines beside them,
// cut to the columns on screen; empty when none of them is.
inline QRect CellsFrame(const QRect &cells, int first)
{
    const QRect view(first, 0, ColumnsInView, TBitImage::MaxHeight);
    const QRect shown = cells.intersected(view);
    if (shown.isEmpty())
        return {};
    return QRect(CellSquare(shown.left(), shown.top(), first).topLeft() - QPoint(2, 2),
                 CellSquare(shown.right(), shown.bottom(), first).bottomRight() + QPoint(2, 2));
}

// The column of the view (0 for the first visible one) and the row under a point. The division
// truncates toward zero, so the strip just left of and above the grid still maps to the first
// column and row.
constexpr int ViewColumnAt(int x) { return (x - Origin) / Pitch; }
constexpr int RowAt(int y) { return (y - Origin) / Pitch; }

} // namespace GridGeometry
