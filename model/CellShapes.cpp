// The cells of the drawing tools' shapes. Rectangles and ellipses are built from one run of cells per
// row, so that their outline and their whole come from the same rows and neither holds a cell twice.
#include "model/CellShapes.h"

#include "model/TBitImage.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// The columns first..last of one row.
struct Run {
    int first = 0;
    int last = 0;
};

// The box spanned by two opposite corners.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    CellBox(CellPoint a, CellPoint b)
        : left(std::min(a.x, b.x)), top(std::min(a.y, b.y)), right(std::max(a.x, b.x)),
          bottom(std::max(a.y, b.y))
    {
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

void AddRun(CellPoints &cells, int y, int first, int last)
{
    for (int x = first; x <= last; ++x)
        cells.push_back({x, y});
}

// The cells of a shape given as one run per row from row top down, either all of them or those with a
// side next to a cell outside the shape.
CellPoints CellsOfRuns(const std::vector<Run> &runs, int top, bool filled)
{
    CellPoints cells;
    const int rows = static_cast<int>(runs.size());
    for (int row = 0; row < rows; ++row) {
        const Run &run = runs[static_cast<std::size_t>(row)];
        const int y = top + row;
        if (filled || row == 0 || row == rows - 1) {
            AddRun(cells, y, run.first, run.last);
            continue;
        }
        // The cells whose four sides all touch the shape: not at either end of their own run, and
        // within the runs above and below.
        Run inner{run.first + 1, run.last - 1};
        for (const int beside : {row - 1, row + 1}) {
            inner.first = std::max(inner.first, runs[static_cast<std::size_t>(beside)].first);
            inner.last = std::min(inner.last, runs[static_cast<std::size_t>(beside)].last);
        }
        if (inner.first > inner.last) {
            AddRun(cells, y, run.first, run.last);
        } else {
            AddRun(cells, y, run.first, inner.first - 1);
            AddRun(cells, y, inner.last + 1, run.last);
        }
    }
    return cells;
}

// Whether the cell at offsets (p, q) from the middle of a w x h box, both counted in half cells, lies
// inside the box's ellipse. The radii are a quarter cell short of half the box, so that a 3 x 3 box
// gives a round ring rather than a square one; as (2 p / (2 w - 1))^2 + (2 q / (2 h - 1))^2 <= 1 in
// whole numbers, the test is exact and so symmetric. The middle row(s) and column(s) count as
// inside, so that the ellipse of a long flat box still reaches its ends.
bool InsideEllipse(long long p, long long q, long long w, long long h)
{
    if (std::llabs(p) <= 1 || std::llabs(q) <= 1)
        return true;
    const long long a = 2 * w - 1;
    const long long b = 2 * h - 1;
    return 4 * p * p * b * b + 4 * q * q * a * a <= a * a * b * b;
}

int Sign(long long value) { return (value > 0) - (value < 0); }

} // namespace

CellPoints LineCells(CellPoint a, CellPoint b)
{
    // Walked from the end that sorts first, so that both directions give the same cells.
    if (std::tie(b.x, b.y) < std::tie(a.x, a.y))
        std::swap(a, b);
    const int across = b.x - a.x;
    const int down = std::abs(b.y - a.y);
    const int stepY = a.y < b.y ? 1 : -1;
    CellPoints cells;
    cells.reserve(static_cast<std::size_t>(std::max(across, down)) + 1);
    int error = across - down;
    for (CellPoint cell = a;;) {
        cells.push_back(cell);
        if (cell == b)
            return cells;
        const int twice = 2 * error;
        if (twice >= -down) {
            error -= down;
            ++cell.x;
        }
        if (twice <= across) {
            error += across;
            cell.y += stepY;
        }
    }
}

CellPoints RectangleCells(CellPoint a, CellPoint b, bool filled)
{
    const CellBox box(a, b);
    return CellsOfRuns(std::vector<Run>(static_cast<std::size_t>(box.Height()), Run{box.left, box.right}),
                       box.top, filled);
}

CellPoints EllipseCells(CellPoint a, CellPoint b, bool filled)
{
    const CellBox box(a, b);
    const long long w = box.Width();
    const long long h = box.Height();
    std::vector<Run> runs;
    runs.reserve(static_cast<std::size_t>(h));
    for (long long row = 0; row < h; ++row) {
        // Every row reaches the middle column, so the search ends there at the latest.
        long long first = 0;
        while (!InsideEllipse(2 * first - (w - 1), 2 * row - (h - 1), w, h))
            ++first;
        runs.push_back({box.left + static_cast<int>(first), box.right - static_cast<int>(first)});
    }
    return CellsOfRuns(runs, box.top, filled);
}

CellPoints FillRegion(const TBitImage &picture, CellPoint start)
{
    if (!picture.Contains(start.x, start.y))
        return {};
    const std::uint8_t value = picture.GetPixel(start.x, start.y);
    const int width = picture.Width();
    const int height = picture.Height();
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(width) * TBitImage::MaxHeight);
    const auto index = [](int x, int y) { return static_cast<std::size_t>(x) * TBitImage::MaxHeight + y; };
    // Whether cell y of column x, which lies within the picture, is still to be taken.
    const auto open = [&](int x, int y) {
        return y >= 0 && y < height && !taken[index(x, y)] &&
               picture.Column(x)[static_cast<std::size_t>(y)] == value;
    };
    // Each seed's column is taken as one run up and down from it; the columns on either side get one
    // seed for each run of open cells beside it. The runs are kept, so that the cells are listed
    // once their number is known.
    struct ColumnRun {
        int x;
        int top;
        int bottom;
    };
    std::vector<ColumnRun> runs;
    std::size_t count = 0;
    std::vector<CellPoint> seeds{start};
    while (!seeds.empty()) {
        const CellPoint seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y))
            continue;
        int top = seed.y;
        while (open(seed.x, top - 1))
            --top;
        int bottom = seed.y;
        while (open(seed.x, bottom + 1))
            ++bottom;
        std::fill(taken.begin() + static_cast<std::ptrdiff_t>(index(seed.x, top)),
                  taken.begin() + static_cast<std::ptrdiff_t>(index(seed.x, bottom)) + 1, 1);
        runs.push_back({seed.x, top, bottom});
        count += static_cast<std::size_t>(bottom - top + 1);
        for (const int x : {seed.x - 1, seed.x + 1})
            if (x >= 0 && x < width)
                for (int y = top; y <= bottom; ++y)
                    if (open(x, y) && (y == top || !open(x, y - 1)))
                        seeds.push_back({x, y});
    }
    CellPoints region;
    region.reserve(count);
    for (const ColumnRun &run : runs)
        for (int y = run.top; y <= run.bottom; ++y)
            region.push_back({run.x, y});
    return region;
}

CellPoint ConstrainedEnd(CellPoint start, CellPoint end, ShapeConstraint constraint)
{
    const long long dx = static_cast<long long>(end.x) - start.x;
    const long long dy = static_cast<long long>(end.y) - start.y;
    const long long across = std::llabs(dx);
    const long long down = std::llabs(dy);
    if (constraint == ShapeConstraint::Line) {
        // Nearer the horizontal than the diagonal below 22.5 degrees, whose tangent is sqrt(2) - 1:
        // down < (sqrt(2) - 1) across, squared to stay in whole numbers. The irrational bound leaves
        // no ties.
        if ((down + across) * (down + across) < 2 * across * across)
            return {end.x, start.y};
        if ((down + across) * (down + across) < 2 * down * down)
            return {start.x, end.y};
    }
    const long long side = std::min(across, down);
    return {static_cast<int>(start.x + Sign(dx) * side), static_cast<int>(start.y + Sign(dy) * side)};
}
