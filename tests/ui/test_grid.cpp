// Tests of the grid view's pixels: cells, lines, numbers, and nothing left over from earlier views.
#include "ZarnitTestSupport.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

namespace {

const QRgb Purple = qRgb(128, 0, 128);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);

// A pixel counts as ink when its grey level is below 128. Purple counts too (qGray gives (128 * 11
// + 128 * 5) / 32 = 64), so HasInk is only used on the number margins, where no cell is drawn.
bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// Whether any pixel of the rectangle looks like text ink.
bool HasInk(const QImage &canvas, const QRect &area)
{
    // QRect's right() and bottom() are inclusive, so every pixel of the area is scanned. The scan
    // stops at the first ink pixel.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(canvas.pixel(x, y)))
                return true;
    return false;
}

using GridGeometry::Bottom;
using GridGeometry::Origin;
using GridGeometry::Pitch;

// The grid's colour at a pixel inside it, worked out from the layout rules: lines every Pitch
// pixels from Origin, cells between them.
QRgb ExpectedGridPixel(const TBitImage &picture, int first, int x, int y)
{
    // Horizontal lines stop at the right edge of the last column, while vertical lines run the
    // full height. The square at (56, 66) expected for cell (3, 4) gives Pitch 10 and Origin 25,
    // so 32 columns from column 0 end at 10 * 32 + 25 = 345.
    const int lineEnd = Pitch * (picture.Width() - first) + Origin;
    if ((y - Origin) % Pitch == 0 && x < lineEnd)
        return Silver;
    if ((x - Origin) % Pitch == 0)
        return Silver;
    // Integer division maps a pixel between the lines to its cell. The first shown column is
    // added, so a scrolled view reads the right picture column.
    return picture.GetPixel(first + (x - Origin) / Pitch, (y - Origin) / Pitch) ? Purple : White;
}

// Checks every grid pixel from Origin down to Bottom against ExpectedGridPixel, for the view that
// starts at picture column first. It reports the first pixel that differs.
void CompareGrid(RunningZarnit &zarnit, int first)
{
    const QImage &canvas = zarnit.Canvas();
    // A wide picture reaches past the canvas. For example, 100 columns from column 10 give 10 * 90
    // + 25 = 925, so the check stops at the canvas's last pixel column.
    const int right = std::min(Pitch * (zarnit.Picture().Width() - first) + Origin, canvas.width() - 1);
    for (int y = Origin; y < Bottom; ++y)
        for (int x = Origin; x <= right; ++x)
            if (canvas.pixel(x, y) != ExpectedGridPixel(zarnit.Picture(), first, x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
}

} // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void oneSetCellIsPurpleOnlyAtItsSquare();
    void widthTwoDrawsShortLines();
    void labels_data();
    void labels();
    void scrolledViewShowsColumnsFromThePosition();
    void narrowingClearsRightOfTheLastColumn();
    void noNumberOfAnEarlierViewStays();
    void clearAndInvertRepaint();
    void sharpAtTwiceTheResolution();
};

void GridTest::oneSetCellIsPurpleOnlyAtItsSquare()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(3, 4), Qt::LeftButton);
    const QImage &canvas = zarnit.Canvas();
    // Cell (3, 4) lies between the lines at x 55 and 65 and y 65 and 75. Its purple interior is
    // the 9 x 9 square starting one pixel inside them.
    const QRect square(56, 66, 9, 9);
    // The whole 713 x 574 canvas is checked, so a purple pixel anywhere outside the square, even
    // beside the grid, fails.
    for (int y = 0; y < 574; ++y)
        for (int x = 0; x < 713; ++x)
            QCOMPARE(canvas.pixel(x, y) == Purple, square.contains(x, y));
    CompareGrid(zarnit, 0);
    // The last horizontal line ends before x = 345; the last vertical one stands there.
    QCOMPARE(canvas.pixel(344, 345), Silver);
    QCOMPARE(canvas.pixel(345, 344), Silver);
    // x = 346 is right of the last vertical line and outside the grid.
    QVERIFY(canvas.pixel(346, 200) != Silver);
}

void GridTest::widthTwoDrawsShortLines()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(2);
    const QImage &canvas = zarnit.Canvas();
    // The colour beside the grid, read where no grid is drawn. It must be neither a line nor a
    // cell colour.
    const QRgb background = canvas.pixel(700, 200);
    QVERIFY(background != Silver && background != White);
    for (int r = 0; r <= 32; ++r) {
        // Each of the 33 horizontal lines, rows 0 to 32, spans only the two columns, from x 25 up
        // to the last vertical line at 45.
        const int y = Pitch * r + Origin;
        for (int x = 25; x < 45; ++x)
            QCOMPARE(canvas.pixel(x, y), Silver);
        // x = 45 is skipped because the last vertical line stands there. From 46 on, only
        // background may show.
        for (int x = 46; x < 713; ++x)
            QCOMPARE(canvas.pixel(x, y), background);
    }
    // With two columns there are exactly three vertical lines: at Origin, Origin + Pitch and
    // Origin + 2 * Pitch.
    for (int x : {25, 35, 45})
        for (int y = Origin; y < Bottom; ++y)
            QCOMPARE(canvas.pixel(x, y), Silver);
    CompareGrid(zarnit, 0);
}

void GridTest::labels_data()
{
    // Each row gives a width, a scroll position, the x where each column number begins, and the x
    // from which the number band must hold no ink.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QList<int>>("columnLabelsX");
    QTest::addColumn<int>("inkEndsBefore");

    QTest::newRow("width 32") << 32 << 0 << QList<int>{25, 95, 175, 255, 335} << 352;
    QTest::newRow("width 2") << 2 << 0 << QList<int>{25, 35} << 48;
    QTest::newRow("width 100 at 33") << 100 << 33
                                     << QList<int>{25, 95, 175, 255, 335, 415, 495, 575, 655, 685} << 713;
}

void GridTest::labels()
{
    QFETCH(int, width);
    QFETCH(int, scroll);
    QFETCH(QList<int>, columnLabelsX);
    QFETCH(int, inkEndsBefore);
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(width);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(scroll);
    const QImage &canvas = zarnit.Canvas();

    // Each number starts at its point: ink right after it, none just before it.
    for (int x : columnLabelsX) {
        // The band y 10 to 22 holds the column numbers. Ink must appear within 4 pixels after each
        // start point, and none in the 2 pixels before it.
        QVERIFY2(HasInk(canvas, QRect(x, 10, 4, 13)), qPrintable(QString::number(x)));
        QVERIFY2(!HasInk(canvas, QRect(x - 2, 10, 2, 13)), qPrintable(QString::number(x)));
    }
    // The top-left corner, above the row numbers and left of the column numbers, stays empty.
    QVERIFY(!HasInk(canvas, QRect(0, 0, 25, 25)));
    QVERIFY(!HasInk(canvas, QRect(inkEndsBefore, 0, 713 - inkEndsBefore, 25)));
    // The row numbers stand left of the grid at these y values, in x 10 to 23.
    for (int y : {25, 95, 175, 255, 335}) {
        QVERIFY2(HasInk(canvas, QRect(10, y, 14, 5)), qPrintable(QString::number(y)));
        QVERIFY2(!HasInk(canvas, QRect(0, y - 2, 25, 2)), qPrintable(QString::number(y)));
    }
    // The strip left of x = 10 stays free of ink beside every row number.
    QVERIFY(!HasInk(canvas, QRect(0, 25, 10, 330)));
}

void GridTest::scrolledViewShowsColumnsFromThePosition()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(100);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(10);
    // The third argument gives the first shown column. Cell (12, 2) is set in the picture, as the
    // check below asserts, and not cell 2 of the view.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(12, 2, 10), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(77, 31, 10), Qt::LeftButton);
    // The column cut by the window's edge shows, though the pointer does not reach it.
    zarnit.Form1().Document().DrawCell(78, 31, 1);
    // The stroke is closed the way a mouse release would close it.
    zarnit.Form1().Document().FinishStroke();
    QCOMPARE(zarnit.Picture().GetPixel(12, 2), 1);
    QCOMPARE(zarnit.Picture().GetPixel(77, 31), 1);
    QCOMPARE(zarnit.Picture().GetPixel(78, 31), 1);
    CompareGrid(zarnit, 10);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(33);
    // At position 33 the view ends at the last column: 100 - 33 = 67 columns, with the lines
    // ending at 25 + 670 = 695.
    CompareGrid(zarnit, 33);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(0);
    CompareGrid(zarnit, 0);
}

void GridTest::narrowingClearsRightOfTheLastColumn()
{
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    // The picture is widened to 40 columns and inverted, so every cell is purple. After narrowing,
    // no purple may be left right of column 38.
    width->setValue(40);
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    width->setValue(38);
    const QImage &canvas = zarnit.Canvas();
    const QRgb background = canvas.pixel(700, 5);
    // Rows up to 345 cover the grid down to its bottom line. Above y = 25 and left of x = 420, the
    // column numbers may still stand.
    for (int y = 0; y < 346; ++y)
        for (int x = GridGeometry::CellSquare(38, 0, 0).left(); x < 713; ++x)
            if (y >= 25 || x >= 420)
                QCOMPARE(canvas.pixel(x, y), background);
    CompareGrid(zarnit, 0);
}

void GridTest::noNumberOfAnEarlierViewStays()
{
    // At width 70 scrolled right, the last number "69" stands at x = 685; stepping down to 68 moves
    // the view to column 1 and then, as the bar is disabled, to column 0, where "67" stands at 695.
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    width->setValue(70);
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    scrollBar->setValue(scrollBar->maximum());
    QTest::keyClick(width, Qt::Key_Down);
    QCOMPARE(width->value(), 68);
    // 68 columns fit the view, so the bar is disabled and the view must start at column 0.
    QVERIFY(!scrollBar->isEnabled());
    QVERIFY2(!HasInk(zarnit.Canvas(), QRect(685, 10, 10, 12)),
             "a number of the scrolled view is still there");
    QVERIFY(HasInk(zarnit.Canvas(), QRect(695, 10, 12, 12)));
    // The canvas must match a fresh paint of the same state, so nothing from an earlier view
    // remains.
    QVERIFY(zarnit.Canvas() == FreshCanvas(zarnit));
}

void GridTest::clearAndInvertRepaint()
{
    RunningZarnit zarnit;
    // BitBtn3 inverts every cell. Pixel (30, 30) lies inside cell (0, 0), between the lines at 25
    // and 35.
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    CompareGrid(zarnit, 0);
    QCOMPARE(zarnit.Canvas().pixel(30, 30), Purple);
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    CompareGrid(zarnit, 0);
    QCOMPARE(zarnit.Canvas().pixel(30, 30), White);
}

// Run with QT_SCALE_FACTOR=2: the window keeps its logical size, the canvas has twice the pixels,
// and every device pixel of the grid is one of the grid's colours, never a blend.
void GridTest::sharpAtTwiceTheResolution()
{
    RunningZarnit zarnit;
    const QImage &canvas = zarnit.Canvas();
    // The pixel checks below assume two device pixels per logical pixel, so any other ratio skips
    // the test.
    if (canvas.devicePixelRatio() != 2)
        QSKIP("runs at a scale factor of 2 only (QT_SCALE_FACTOR=2)");
    QCOMPARE(zarnit.CanvasWidget()->size(), QSize(713, 574));
    QCOMPARE(canvas.size(), QSize(2 * 713, 2 * 574));
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(3, 4), Qt::LeftButton);
    QCOMPARE(zarnit.Picture().GetPixel(3, 4), 1);
    // The default grid is 32 x 32 cells with the same Pitch on both axes, so Bottom bounds x as
    // well as y.
    for (int y = 2 * Origin; y < 2 * Bottom; ++y)
        for (int x = 2 * Origin; x < 2 * Bottom; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            const bool inSquare = QRect(2 * 56, 2 * 66, 18, 18).contains(x, y);
            // Halving the device coordinate maps both device pixels of a one-pixel logical line
            // onto that line. Anything blended between silver and white then fails.
            const bool onLine = (x / 2 - Origin) % Pitch == 0 || (y / 2 - Origin) % Pitch == 0;
            const QRgb expected = inSquare ? Purple : onLine ? Silver : White;
            if (pixel != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
        }
}

QTEST_MAIN(GridTest)
#include "test_grid.moc"
