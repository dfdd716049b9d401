// Tests of the drawing tools' cells: lines, rectangles and ellipses against patterns worked out by
// hand and against the rules every shape keeps, the fill against a plain search, the Shift ends, and
// the pieces of cells a selection cuts out and flips.
#include "PictureFixture.h"
#include "TestSeed.h"
#include "model/CellPiece.h"
#include "model/CellShapes.h"
#include "model/TBitImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Found by GoogleTest next to CellPoint, so that failures name the cells.
static void PrintTo(CellPoint cell, std::ostream *out) { *out << '(' << cell.x << ',' << cell.y << ')'; }

namespace {

using Rows = std::vector<std::string>;

// The cells drawn into a width x height frame: '#' a cell listed once, '2' a cell listed more than
// once, and a last row naming each cell outside the frame.
Rows Drawn(const CellPoints &cells, int width, int height)
{
    // Rows are indexed by y and then by x, and each starts as width dots, so an expected pattern
    // is read top to bottom just as written.
    Rows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    std::string outside;
    for (const CellPoint cell : cells) {
        // A cell off the frame is recorded in listing order, not dropped, so any shape that spills
        // past its box adds a row and fails the comparison.
        if (cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height) {
            outside += " (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
            continue;
        }
        char &mark = rows[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
        // A first listing gives '#'. Any later listing gives '2' and keeps it, so a shape that
        // repeats a cell can never match a pattern made only of '#' and '.'.
        mark = mark == '.' ? '#' : '2';
    }
    // The extra row appears only when something lies outside, so patterns for shapes that stay in
    // their frame need no such row.
    if (!outside.empty())
        rows.push_back("outside:" + outside);
    return rows;
}

// Cells are ordered by row and then by column, and repeats are kept. Two lists compare equal only
// when they hold the same cells the same number of times, whatever order each was produced in.
CellPoints Sorted(CellPoints cells)
{
    std::sort(cells.begin(), cells.end(),
              [](CellPoint a, CellPoint b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    return cells;
}

using CellSet = std::set<std::pair<int, int>>;

// The cells as a set; a cell listed twice fails the test.
CellSet SetOf(const CellPoints &cells)
{
    CellSet set;
    for (const CellPoint cell : cells)
        EXPECT_TRUE(set.insert({cell.x, cell.y}).second) << "listed twice: " << cell.x << "," << cell.y;
    return set;
}

// Shapes --------------------------------------------------------------------------------------------

struct ShapeCase {
    // The two ends of a line, or two opposite corners of a box, given in either order.
    CellPoint a;
    CellPoint b;
    Rows rows;
};

// Each case is drawn from both ends into a frame the size of its pattern. For example, (0,0) to
// (5,2) steps two cells along each of its three rows.
TEST(CellShapes, LinesBetweenEitherEnd)
{
    const ShapeCase cases[] = {
        {{0, 0}, {5, 2}, {"##....", "..##..", "....##"}},
        {{1, 0}, {3, 5}, {".#..", ".#..", "..#.", "..#.", "...#", "...#"}},
        {{0, 3}, {3, 0}, {"...#", "..#.", ".#..", "#..."}},
        {{1, 1}, {4, 1}, {".....", ".####", "....."}},
        {{2, 0}, {2, 2}, {"..#", "..#", "..#"}},
        {{1, 1}, {1, 1}, {"...", ".#.", "..."}},
    };
    for (const ShapeCase &c : cases) {
        // The frame comes from the expected rows, so every case needs at least one row.
        const int width = static_cast<int>(c.rows.front().size());
        const int height = static_cast<int>(c.rows.size());
        EXPECT_EQ(Drawn(LineCells(c.a, c.b), width, height), c.rows) << c.a.x << "," << c.a.y;
        EXPECT_EQ(Drawn(LineCells(c.b, c.a), width, height), c.rows) << c.b.x << "," << c.b.y;
    }
}

// Every line takes one cell per step along its longer axis, each the nearest to the ideal line (half a
// cell at most, where a tie may go either way), and the same cells from either end.
TEST(CellShapes, LinesAreTheNearestCellsFromEitherEnd)
{
    // The pairs cover every direction, including lines far longer than they are tall, such as 999
    // by 31, and lines that are exactly diagonal.
    const std::pair<CellPoint, CellPoint> lines[] = {
        {{0, 0}, {999, 31}}, {{999, 0}, {0, 31}}, {{0, 0}, {4, 2}}, {{0, 0}, {2, 4}},
        {{3, 1}, {0, 2}},    {{5, 5}, {0, 0}},    {{7, 0}, {0, 3}}, {{0, 31}, {31, 0}},
        {{2, 9}, {3, 0}},    {{10, 4}, {1, 7}},   {{6, 6}, {6, 0}}, {{0, 12}, {31, 12}},
    };
    for (const auto &[a, b] : lines) {
        SCOPED_TRACE(::testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
        const CellPoints cells = LineCells(a, b);
        // The cross product below is taken in long long.
        const long long dx = b.x - a.x;
        const long long dy = b.y - a.y;
        // The number of steps is the longer of the two spans. For example, 999 by 31 takes 999
        // steps and so 1000 cells.
        const long long steps = std::max(std::llabs(dx), std::llabs(dy));
        // With the wrong count, the checks on this line's cells would mislead, so the test stops
        // here for this line.
        ASSERT_EQ(static_cast<long long>(cells.size()), steps + 1);
        const CellSet set = SetOf(cells);
        EXPECT_EQ(set.count({a.x, a.y}), 1U);
        EXPECT_EQ(set.count({b.x, b.y}), 1U);
        std::set<int> alongLongerAxis;
        for (const CellPoint cell : cells) {
            // When the spans are equal, x counts as the longer axis. Distinct values here, with
            // steps+1 cells, mean exactly one cell per step.
            alongLongerAxis.insert(std::llabs(dx) >= std::llabs(dy) ? cell.x : cell.y);
            // The cross product of the cell's offset with the line's direction, divided by steps,
            // is the cell's distance from the ideal line along the shorter axis. For (0,0) to
            // (4,2), both (1,0) and (1,1) give |2|, and 2*2 <= 4 lets either take the tie.
            const long long offAxis = (cell.y - a.y) * dx - (cell.x - a.x) * dy;
            EXPECT_LE(2 * std::llabs(offAxis), steps) << cell.x << "," << cell.y;
        }
        EXPECT_EQ(static_cast<long long>(alongLongerAxis.size()), steps + 1);
        // Drawn from the other end, the line must hold the same cells, though their order may
        // differ.
        EXPECT_EQ(Sorted(LineCells(b, a)), Sorted(cells));
    }
}

// The four pairs are the same box from (1,1) to (5,4), given by each diagonal in each direction.
// Both corners are inside the box.
TEST(CellShapes, RectanglesFromAnyTwoCorners)
{
    // The outline is one cell thick along each side, and the filled rectangle covers every cell of
    // the box.
    const Rows outline = {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."};
    const Rows whole = {".......", ".#####.", ".#####.", ".#####.", ".#####.", "......."};
    const std::pair<CellPoint, CellPoint> corners[] = {
        {{1, 1}, {5, 4}}, {{5, 4}, {1, 1}}, {{1, 4}, {5, 1}}, {{5, 1}, {1, 4}}};
    for (const auto &[a, b] : corners) {
        EXPECT_EQ(Drawn(RectangleCells(a, b, false), 7, 6), outline) << a.x << "," << a.y;
        EXPECT_EQ(Drawn(RectangleCells(a, b, true), 7, 6), whole) << a.x << "," << a.y;
    }
}

// A box too thin to have an inside is all outline, for rectangles and ellipses alike.
TEST(CellShapes, ThinBoxesAreWhole)
{
    // Each box here is one or two cells wide or tall. For example, (0,0) to (4,1) has two rows,
    // both edge rows, so outline and filled match.
    const ShapeCase cases[] = {
        {{4, 1}, {0, 1}, {".....", "#####", "....."}},
        {{1, 3}, {1, 0}, {".#.", ".#.", ".#.", ".#."}},
        {{1, 1}, {1, 1}, {"...", ".#.", "..."}},
        {{0, 0}, {4, 1}, {"#####", "#####"}},
        {{1, 4}, {2, 0}, {".##", ".##", ".##", ".##", ".##"}},
    };
    for (const ShapeCase &c : cases) {
        const int width = static_cast<int>(c.rows.front().size());
        const int height = static_cast<int>(c.rows.size());
        // The same rows are expected for the outline and the filled shape, and for both the
        // rectangle and the ellipse.
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " filled " << filled);
            EXPECT_EQ(Drawn(RectangleCells(c.a, c.b, filled), width, height), c.rows);
            EXPECT_EQ(Drawn(EllipseCells(c.a, c.b, filled), width, height), c.rows);
        }
    }
}

TEST(CellShapes, SmallEllipses)
{
    struct EllipseCase {
        CellPoint a;
        CellPoint b;
        bool filled;
        Rows rows;
    };
    // The first two cases are the same 7 by 5 box, from (1,1) to (7,5), with its corners given in
    // different orders. Filled, the middle row spans the whole width; the outline keeps only its
    // two ends.
    const EllipseCase cases[] = {
        {{7, 5},
         {1, 1},
         false,
         {".........", "...###...", "..#...#..", ".#.....#.", "..#...#..", "...###...", "........."}},
        {{1, 5},
         {7, 1},
         true,
         {".........", "...###...", "..#####..", ".#######.", "..#####..", "...###...", "........."}},
        {{0, 0}, {2, 2}, false, {".#.", "#.#", ".#."}},
        {{0, 0}, {2, 2}, true, {".#.", "###", ".#."}},
        {{0, 0}, {5, 5}, false, {"..##..", ".#..#.", "#....#", "#....#", ".#..#.", "..##.."}},
        {{0, 0},
         {19, 3},
         false,
         {".....##########.....", "#####..........#####", "#####..........#####", ".....##########....."}},
    };
    for (const EllipseCase &c : cases) {
        const int width = static_cast<int>(c.rows.front().size());
        const int height = static_cast<int>(c.rows.size());
        EXPECT_EQ(Drawn(EllipseCells(c.a, c.b, c.filled), width, height), c.rows)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y << " filled " << c.filled;
    }
}

// Over boxes even and odd, square, flat and tall: the ellipse stays in its box and touches all four
// sides, mirrors onto itself about both axes, and is whole in every row and column, each no longer
// than the one nearer the middle; its outline is exactly its cells with a side on a cell outside it.
TEST(CellShapes, EllipsesKeepToTheirBox)
{
    // Widths and heights of one and two are included, as are very long, flat boxes.
    const std::pair<int, int> sizes[] = {{1, 1},  {1, 7},  {7, 1},   {2, 2},  {2, 5},    {5, 2},    {3, 3},
                                         {4, 4},  {3, 5},  {7, 5},   {8, 3},  {6, 9},    {40, 4},   {60, 5},
                                         {4, 32}, {9, 32}, {32, 32}, {31, 2}, {1000, 2}, {1000, 32}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        // The box sits away from the origin, so the mirror and bounds checks below depend on left
        // and top rather than on zero.
        const int left = 3;
        const int top = 2;
        const int right = left + width - 1;
        const int bottom = top + height - 1;
        // The filled shape and the outline are asked for with the corners in different orders, so
        // the checks also require that order does not matter.
        const CellSet whole = SetOf(EllipseCells({right, top}, {left, bottom}, true));
        const CellSet outline = SetOf(EllipseCells({left, bottom}, {right, top}, false));

        // A cell off the box counts as outside, so cells on the box's sides always count as edge
        // cells.
        const auto inside = [&](int x, int y) { return whole.count({x, y}) == 1; };
        // Each cell of the filled shape adds one to its row's count and one to its column's count.
        std::vector<int> rowLength(static_cast<std::size_t>(height));
        std::vector<int> columnLength(static_cast<std::size_t>(width));
        for (const auto &[x, y] : whole) {
            ASSERT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << "," << y;
            // left + right - x mirrors x across the box. With left 3 and width 7, right is 9, so x
            // 4 mirrors to 8.
            EXPECT_TRUE(inside(left + right - x, y)) << x << "," << y;
            EXPECT_TRUE(inside(x, top + bottom - y)) << x << "," << y;
            ++rowLength[static_cast<std::size_t>(y - top)];
            ++columnLength[static_cast<std::size_t>(x - left)];
            // A cell is an edge cell when any of its four side neighbours lies outside the filled
            // shape. The outline must hold exactly those cells.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            EXPECT_EQ(outline.count({x, y}), edge ? 1U : 0U) << x << "," << y;
        }
        // The loop above only visits filled cells. This check catches outline cells that lie
        // outside the filled shape.
        EXPECT_TRUE(std::includes(whole.begin(), whole.end(), outline.begin(), outline.end()));
        // Every row and column is one run about the middle, no longer than the one nearer the middle.
        for (const auto *lengths : {&rowLength, &columnLength}) {
            const int count = static_cast<int>(lengths->size());
            // i covers the first half and compares each length with the next one in. For 5 rows
            // that is 0 with 1, and 1 with 2. The mirror checks carry the same order over to the
            // other half.
            for (int i = 0; 2 * i + 1 < count; ++i)
                EXPECT_LE((*lengths)[static_cast<std::size_t>(i)],
                          (*lengths)[static_cast<std::size_t>(i + 1)])
                    << i;
        }
        for (int y = top; y <= bottom; ++y) {
            const int length = rowLength[static_cast<std::size_t>(y - top)];
            EXPECT_GT(length, 0) << "row " << y;
            // The run is centred in the box. With width 7 and length 3, x goes from left+2 to
            // left+4. Since the row holds exactly length cells and all of them are inside, the row
            // is exactly this run.
            for (int x = left + (width - length) / 2; x < left + (width + length) / 2; ++x)
                EXPECT_TRUE(inside(x, y)) << x << "," << y << " in the run of its row";
        }
        for (int x = left; x <= right; ++x) {
            const int length = columnLength[static_cast<std::size_t>(x - left)];
            EXPECT_GT(length, 0) << "column " << x;
            for (int y = top + (height - length) / 2; y < top + (height + length) / 2; ++y)
                EXPECT_TRUE(inside(x, y)) << x << "," << y << " in the run of its column";
        }
    }
}

// Fill ----------------------------------------------------------------------------------------------

TEST(CellShapes, FillOfAnEmptyPictureIsTheWholePicture)
{
    // A fresh picture has no cells set, so a fill from any cell reaches the whole picture.
    TBitImage picture;
    picture.SetWidth(TBitImage::MaxWidth);
    const CellPoints region = FillRegion(picture, {500, 10});
    // The expected count is 4096 columns of 32 rows.
    EXPECT_EQ(region.size(), 4096U * 32);
    EXPECT_EQ(SetOf(region).size(), 4096U * 32);
    // A lower picture: only its own rows.
    picture.SetHeight(8);
    // The start is the last cell of the lowered picture. No reached cell may lie in row 8 or
    // below.
    const CellPoints low = FillRegion(picture, {4095, 7});
    EXPECT_EQ(SetOf(low).size(), 4096U * 8);
    for (const auto &[x, y] : low)
        ASSERT_LT(y, 8) << x;
}

TEST(CellShapes, FillGoesThroughSidesNeverCorners)
{
    // A ring of cells touching at corners only, and a hook touching a lone cell at a corner.
    const TBitImage picture = PictureFromRows(10, {
                                                      "..........",
                                                      "...#......",
                                                      "..#.#.....",
                                                      ".#...#....",
                                                      "..#.#...##",
                                                      "...#...#.#",
                                                      ".......###",
                                                      "......#...",
                                                  });
    struct FillCase {
        CellPoint start;
        Rows rows;
    };
    // A fill covers the cells of its start's value, set or clear. Starting on a ring cell gives
    // that cell alone, because its neighbours on each side are clear.
    const FillCase cases[] = {
        {{3, 3},
         {"..........", "..........", "...#......", "..###.....", "...#......", "..........", "..........",
          ".........."}},
        {{3, 1},
         {"..........", "...#......", "..........", "..........", "..........", "..........", "..........",
          ".........."}},
        {{9, 5},
         {"..........", "..........", "..........", "..........", "........##", ".......#.#", ".......###",
          ".........."}},
        {{8, 5},
         {"..........", "..........", "..........", "..........", "..........", "........#.", "..........",
          ".........."}},
    };
    // The picture is 10 by 32, and only its top 8 rows are drawn. Every region expected here lies
    // within those rows.
    for (const FillCase &c : cases)
        EXPECT_EQ(Drawn(FillRegion(picture, c.start), 10, 8), c.rows) << c.start.x << "," << c.start.y;
    // All clear cells but the five inside the ring and the one inside the hook.
    EXPECT_EQ(FillRegion(picture, {0, 0}).size(), 10U * 32U - 16U - 5U - 1U);
}

// Each start lies just past one side. A y of MaxHeight is one row below the last.
TEST(CellShapes, FillFromOutsideThePictureIsEmpty)
{
    TBitImage picture;
    for (const CellPoint start : {CellPoint{-1, 0}, CellPoint{picture.Width(), 0}, CellPoint{0, -1},
                                  CellPoint{0, TBitImage::MaxHeight}})
        EXPECT_TRUE(FillRegion(picture, start).empty()) << start.x << "," << start.y;
}

// The cells a plain breadth-first search through sides reaches.
CellSet SearchedRegion(const TBitImage &picture, CellPoint start)
{
    // The search spreads only to side neighbours that are inside the picture and hold the start's
    // value.
    const std::uint8_t value = picture.GetPixel(start.x, start.y);
    // The start is marked reached before the loop, so it is never queued a second time.
    CellSet reached{{start.x, start.y}};
    std::vector<std::pair<int, int>> queue{{start.x, start.y}};
    // The queue is a vector read by index, so pushing to it during the loop keeps every entry
    // still to be read.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y] = queue[next];
        // insert succeeds only on a cell's first reach, so each cell is queued at most once.
        for (const auto &[nx, ny] :
             {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}})
            if (picture.Contains(nx, ny) && picture.GetPixel(nx, ny) == value &&
                reached.insert({nx, ny}).second)
                queue.push_back({nx, ny});
    }
    return reached;
}

TEST(CellShapes, FillMatchesAPlainSearchOnRandomPictures)
{
    // mt19937 gives the same pictures from the same seed. The seed is printed with a failure, so a
    // failing run can be made again.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int trial = 0; trial < 100; ++trial) {
        TBitImage picture;
        // Widths run from 1 to 60. Between 20 and 60 percent of cells are set, over every row up
        // to MaxHeight.
        picture.SetWidth(std::uniform_int_distribution<int>(1, 60)(random));
        const int density = std::uniform_int_distribution<int>(20, 60)(random);
        for (int x = 0; x < picture.Width(); ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y)
                picture.SetPixel(x, y, std::uniform_int_distribution<int>(0, 99)(random) < density);
        const CellPoint start{std::uniform_int_distribution<int>(0, picture.Width() - 1)(random),
                              std::uniform_int_distribution<int>(0, TBitImage::MaxHeight - 1)(random)};
        // The test stops at the first trial whose region differs.
        ASSERT_EQ(SetOf(FillRegion(picture, start)), SearchedRegion(picture, start))
            << "seed " << seed << ", trial " << trial;
    }
}

// Shift ---------------------------------------------------------------------------------------------

TEST(CellShapes, ConstrainedEnds)
{
    // The free end, the rule to hold it to, and the end expected from the start (10,10).
    struct EndCase {
        CellPoint end;
        ShapeConstraint constraint;
        CellPoint expected;
    };
    const CellPoint start{10, 10};
    // A line snaps to the horizontal, the vertical or a diagonal. On a diagonal it keeps the
    // shorter span. For example, (16,15) is 6 across and 5 down, so it gives (15,15). A square
    // keeps the shorter side, so (10,20) has a side of 0 and gives the start itself.
    const EndCase cases[] = {
        // Near the horizontal, the vertical and the diagonals, either way.
        {{20, 12}, ShapeConstraint::Line, {20, 10}},
        {{0, 7}, ShapeConstraint::Line, {0, 10}},
        {{12, 25}, ShapeConstraint::Line, {10, 25}},
        {{8, 0}, ShapeConstraint::Line, {10, 0}},
        {{16, 15}, ShapeConstraint::Line, {15, 15}},
        {{4, 15}, ShapeConstraint::Line, {5, 15}},
        {{5, 4}, ShapeConstraint::Line, {5, 5}},
        {{15, 3}, ShapeConstraint::Line, {15, 5}},
        // Either side of 22.5 degrees (tangent 0.4142): 5 / 12 is above, 7 / 17 below; and of 67.5.
        {{22, 15}, ShapeConstraint::Line, {15, 15}},
        {{27, 3}, ShapeConstraint::Line, {27, 10}},
        {{5, -2}, ShapeConstraint::Line, {5, 5}},
        {{3, 27}, ShapeConstraint::Line, {10, 27}},
        {{10, 10}, ShapeConstraint::Line, {10, 10}},
        // The square takes the shorter side, in each quarter.
        {{15, 12}, ShapeConstraint::Square, {12, 12}},
        {{4, 13}, ShapeConstraint::Square, {7, 13}},
        {{7, 2}, ShapeConstraint::Square, {7, 7}},
        {{20, 5}, ShapeConstraint::Square, {15, 5}},
        {{10, 20}, ShapeConstraint::Square, {10, 10}},
    };
    // The constraint is named in the message, since the same end can appear under both rules.
    for (const EndCase &c : cases)
        EXPECT_EQ(ConstrainedEnd(start, c.end, c.constraint), c.expected)
            << c.end.x << "," << c.end.y << (c.constraint == ShapeConstraint::Line ? " line" : " square");
}

// Pieces --------------------------------------------------------------------------------------------

Rows RowsOfPiece(const CellPiece &piece)
{
    // A cell shows as '#' wherever Get returns nonzero.
    Rows rows;
    for (int y = 0; y < piece.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < piece.Width(); ++x)
            rows.back() += piece.Get(x, y) ? '#' : '.';
    }
    return rows;
}

CellPiece PieceFromRows(const Rows &rows)
{
    // The size comes from the first row and the number of rows. '#' sets a cell to 1.
    CellPiece piece(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x)
            piece.Set(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#');
    return piece;
}

TEST(CellPiece, OfClipsTheRectangleToThePicture)
{
    // Cells in rows 30 and 31 let the cases test clipping at the bottom as well as at the sides.
    TBitImage picture = PictureFromRows(4, {"#..#", ".##.", "#..."});
    picture.SetPixel(0, 30, 1);
    picture.SetPixel(2, 31, 1);
    picture.SetPixel(3, 31, 1);
    struct OfCase {
        int left, top, width, height;
        Rows rows;
    };
    // Each piece is the size of the clipped rectangle. For example, (-1,-1) by 3 by 3 keeps
    // columns 0 and 1 of rows 0 and 1. A width of the largest int still clips to the two columns
    // that remain.
    const OfCase cases[] = {
        {1, 0, 2, 3, {"..", "##", ".."}}, {-1, -1, 3, 3, {"#.", ".#"}},  {2, 1, 5, 2, {"#.", ".."}},
        {1, 30, 10, 10, {"...", ".##"}},  {2, 0, 2147483647, 1, {".#"}},
    };
    for (const OfCase &c : cases) {
        const CellPiece piece = CellPiece::Of(picture, c.left, c.top, c.width, c.height);
        EXPECT_EQ(RowsOfPiece(piece), c.rows)
            << c.left << "," << c.top << " " << c.width << " x " << c.height;
        // Each of these rectangles keeps some part of the picture, so none of these pieces is
        // empty.
        EXPECT_FALSE(piece.IsEmpty());
    }
    // The whole picture, bottom row included.
    const CellPiece whole = CellPiece::Of(picture, 0, 0, 4, 32);
    EXPECT_EQ(whole.Width(), 4);
    EXPECT_EQ(whole.Height(), 32);
    EXPECT_EQ(whole.Get(3, 31), 1);
    // Each of these leaves nothing: a rectangle starting at the right edge, one starting at row
    // 32, one ending just before column 0, and one with zero or negative width.
    for (const OfCase &c : {OfCase{4, 0, 2, 2, {}}, OfCase{0, 32, 1, 1, {}}, OfCase{-3, 0, 3, 1, {}},
                            OfCase{1, 1, 0, 3, {}}, OfCase{1, 1, -2, 3, {}}})
        EXPECT_TRUE(CellPiece::Of(picture, c.left, c.top, c.width, c.height).IsEmpty())
            << c.left << "," << c.top << " " << c.width << " x " << c.height;
}

TEST(CellPiece, Flips)
{
    // This piece is not symmetric either way, so a flip that changed nothing would fail.
    const CellPiece piece = PieceFromRows({"##..", "...#", "#..."});
    EXPECT_EQ(RowsOfPiece(piece.FlippedLeftRight()), Rows({"..##", "#...", "...#"}));
    EXPECT_EQ(RowsOfPiece(piece.FlippedTopBottom()), Rows({"#...", "...#", "##.."}));
    // Flipping twice must give back the piece itself.
    EXPECT_EQ(piece.FlippedLeftRight().FlippedLeftRight(), piece);
    EXPECT_EQ(piece.FlippedTopBottom().FlippedTopBottom(), piece);
    EXPECT_FALSE(piece.FlippedLeftRight() == piece);
}

TEST(CellPiece, CellsOutsideReadClearAndIgnoreWrites)
{
    // A new piece starts with every cell clear.
    CellPiece piece(3, 2);
    EXPECT_EQ(RowsOfPiece(piece), Rows({"...", "..."}));
    // Each write lands one cell past a different side.
    for (const auto &[x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{0, 2}})
        piece.Set(x, y, 1);
    EXPECT_EQ(piece, CellPiece(3, 2));
    // Any nonzero value is stored as a set cell and reads back as 1.
    piece.Set(2, 1, 7);
    EXPECT_EQ(piece.Get(2, 1), 1);
    EXPECT_EQ(piece.Get(3, 1), 0);
    EXPECT_EQ(piece.Get(2, -1), 0);
    // Clearing the only set cell makes the piece equal to a fresh one again, so equality depends
    // only on size and cells.
    piece.Set(2, 1, 0);
    EXPECT_EQ(piece, CellPiece(3, 2));
}

TEST(CellPiece, SizesAndEquality)
{
    EXPECT_TRUE(CellPiece().IsEmpty());
    // A negative width reads as zero while the height is kept, and a piece with either side zero
    // is empty.
    const CellPiece negative(-4, 2);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_EQ(negative.Height(), 2);
    EXPECT_TRUE(negative.IsEmpty());
    EXPECT_TRUE(CellPiece(5, 0).IsEmpty());
    EXPECT_FALSE(CellPiece(1, 1).IsEmpty());
    // The same cells in another shape, and another cell in the same shape, are other pieces.
    EXPECT_FALSE(CellPiece(2, 3) == CellPiece(3, 2));
    EXPECT_FALSE(PieceFromRows({"#.", ".."}) == PieceFromRows({"..", "#."}));
    EXPECT_EQ(PieceFromRows({"#.", ".."}), PieceFromRows({"#.", ".."}));
}

} // namespace
