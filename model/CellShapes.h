// The cells the drawing tools set: lines, rectangles and ellipses between two cells, the region a
// fill takes, and the end that Shift keeps straight or square.
#pragma once

#include <vector>

class TBitImage;

struct CellPoint {
    int x = 0;
    int y = 0;
};

inline bool operator==(CellPoint a, CellPoint b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(CellPoint a, CellPoint b) { return !(a == b); }

// Each list holds every cell once, in an order that depends only on the arguments.
using CellPoints = std::vector<CellPoint>;

// A straight line of cells from a to b, both included; the same cells whichever end comes first.
CellPoints LineCells(CellPoint a, CellPoint b);
// The rectangle spanned by two opposite corners (any order), its outline or whole.
CellPoints RectangleCells(CellPoint a, CellPoint b, bool filled);
// The ellipse inside the rectangle spanned by a and b, touching all four of its sides and symmetric
// about both of its axes; its outline or whole. Two cells high or wide or less it is the whole box.
CellPoints EllipseCells(CellPoint a, CellPoint b, bool filled);
// The cells holding the start cell's value that can be reached from it through sides, never through
// corners; empty when start lies outside the picture.
CellPoints FillRegion(const TBitImage &picture, CellPoint start);

enum class ShapeConstraint { Line, Square };
// The end that keeps a line at 0, 45 or 90 degrees from start, whichever is nearest, or makes the
// box spanned by start and end a square. It lies within the box spanned by start and end: a diagonal
// or square takes the shorter of the two sides.
CellPoint ConstrainedEnd(CellPoint start, CellPoint end, ShapeConstraint constraint);
