// Tests of the drawing tools in the main window: what each one draws from press to release, what the
// grid shows meanwhile, undo, the keys, and the selection with copy, cut, paste, moving and flipping.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"

#include "io/PictureImage.h"
#include "model/CellShapes.h"
#include "tools/ToolBox.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

// Looks up a menu or tool-bar action by its object name among the main window's children. When no
// child has that name the result is null, and most callers dereference it directly.
QAction *Item(RunningZarnit &zarnit, const char *name)
{
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

// Counts the entries in the document's undo history. Tests record it before an action and compare
// afterwards, so each check is about how many steps one gesture adds.
int Steps(RunningZarnit &zarnit) { return zarnit.Form1().Document().History().Count(); }

// Builds one mouse event at the centre of a grid cell and delivers it synchronously, so a check on
// the next line already sees its effect. The endPointsStayOnScreen test passes the scroll bar's
// value as first when the view is scrolled.
void Send(QWidget *canvas, QEvent::Type type, QPoint cell, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers, int first = 0)
{
    const QPoint position = CellCentre(cell.x(), cell.y(), first);
    QMouseEvent event(type, position, canvas->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(canvas, &event);
}

void Press(RunningZarnit &zarnit, QPoint cell, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The pressed button is both the cause and the only button held.
    Send(zarnit.CanvasWidget(), QEvent::MouseButtonPress, cell, button, button, modifiers);
}

void MoveTo(RunningZarnit &zarnit, QPoint cell, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move has no causing button but still carries the held button in buttons, which is how the
    // canvas can tell a drag from a hover.
    Send(zarnit.CanvasWidget(), QEvent::MouseMove, cell, Qt::NoButton, button, modifiers);
}

void Release(RunningZarnit &zarnit, QPoint cell, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // After a release no button is held any more.
    Send(zarnit.CanvasWidget(), QEvent::MouseButtonRelease, cell, button, Qt::NoButton, modifiers);
}

// Press, a move on the way, a move to the end, release: as a hand drags.
void Drag(RunningZarnit &zarnit, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The extra move halfway lets the canvas see an in-between position, as a real drag would. For
    // cells (1,1) and (7,3) it lands on (4,2); for a single cell the halfway point is that cell
    // again.
    Press(zarnit, from, button, modifiers);
    MoveTo(zarnit, (from + to) / 2, button, modifiers);
    MoveTo(zarnit, to, button, modifiers);
    Release(zarnit, to, button, modifiers);
}

// Triggers the checkable tool action, just as clicking it in the menu or tool bar would.
void Choose(RunningZarnit &zarnit, const char *tool) { Item(zarnit, tool)->trigger(); }

// Builds a picture of the given width with exactly the listed cells set to 1. The height is left
// at the image's default, and any cell not listed stays 0.
TBitImage PictureWith(int width, const CellPoints &cells)
{
    TBitImage picture;
    picture.SetWidth(width);
    for (const CellPoint &cell : cells)
        picture.SetPixel(cell.x, cell.y, 1);
    return picture;
}

// A macro rather than a function because QCOMPARE has to return from the test that calls it. Both
// pictures are compared as row text, so a failure prints the two pictures side by side.
#define ExpectPicture(actual, expected)                                                                      \
    QCOMPARE(QString::fromStdString(RowsOf(actual)), QString::fromStdString(RowsOf(expected)))

// The grabbed canvas is in device pixels, so the logical cell centre is scaled by the device pixel
// ratio first; at a ratio of 2 the sampled point is twice as far from the origin. No scroll offset
// is applied, so this only works while the view is unscrolled.
QRgb CellColour(RunningZarnit &zarnit, QPoint cell)
{
    const qreal ratio = zarnit.Canvas().devicePixelRatio();
    return zarnit.Canvas().pixel(CellCentre(cell.x(), cell.y()) * ratio);
}

// Keys go to whichever widget has the focus, falling back to the main window, so they reach the
// same place a user's keys would.
void Key(RunningZarnit &zarnit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &zarnit.Form1();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

} // namespace

// QtTest runs the slots in the order they are declared, feeding each _data function's rows to the
// test of the same name. Every test creates its own RunningZarnit, so no state carries over from
// one test to the next.
class ToolsTest : public QObject {
    Q_OBJECT

private slots:
    void menuToolBarAndStatus();
    void eachToolDrawsItsShapeAsOneStep_data();
    void eachToolDrawsItsShapeAsOneStep();
    void theGridShowsTheShapeWhileDraggingAndEscapeCancels();
    void shiftKeepsLinesStraightAndBoxesSquare();
    void endPointsStayOnScreen();
    void fillSetsOrClearsTheRegionClicked();
    void toolKeysAndTheBoxesKeys();
    void copyGoesToTheSystemClipboardAndBack_data();
    void copyGoesToTheSystemClipboardAndBack();
    void cutIsOneStepAndPastingMovingPlacingAnother();
    void aPiecePastTheRightEdgeIsCut();
    void escapeDropsAFloatingPieceUnchanged();
    void flipsTurnTheSelectionOrTheFrame();
    void selectionSpannedAnyWay_data();
    void selectionSpannedAnyWay();
    void undoTakesBackAFloatingPieceFirst();
    void commandsPutAFloatingPieceDownFirst_data();
    void commandsPutAFloatingPieceDownFirst();
    void goingToAFrameOrRedoingPutsThePieceDown();
    void aPasteAlwaysLandsInSight();
    void anotherProgramsImageIsPastedAtTheFirstVisibleCell();
    void deleteClearsAndAClickOutsidePutsThePieceDown();
};

void ToolsTest::menuToolBarAndStatus()
{
    RunningZarnit zarnit;
    QStringList menus;
    for (QAction *menu : zarnit.Form1().menuBar()->actions())
        menus << menu->text();
    // The menu captions and their order are checked exactly, mnemonic ampersands included.
    QCOMPARE(menus,
             QStringList({"&Datei", "B&earbeiten", "&Bild", "Bild&folge", "&Werkzeug", "&Ansicht", "&Info"}));

    // Each tool's action name, the caption shown in the menu and the status panel, and its
    // shortcut. The filled variants use Shift with the same letter as their outline tool.
    const struct {
        const char *name;
        const char *caption;
        QKeySequence key;
    } tools[] = {{"Stift1", "Stift", QKeySequence(Qt::Key_B)},
                 {"Linie1", "Linie", QKeySequence(Qt::Key_L)},
                 {"Rechteck1", "Rechteck", QKeySequence(Qt::Key_R)},
                 {"GefuelltesRechteck1", "Gefülltes Rechteck", QKeySequence(Qt::SHIFT | Qt::Key_R)},
                 {"Ellipse1", "Ellipse", QKeySequence(Qt::Key_E)},
                 {"GefuellteEllipse1", "Gefüllte Ellipse", QKeySequence(Qt::SHIFT | Qt::Key_E)},
                 {"Fuellen1", "Füllen", QKeySequence(Qt::Key_F)},
                 {"Auswahl1", "Auswahl", QKeySequence(Qt::Key_A)}};
    auto *toolBar = zarnit.Form1().findChild<QToolBar *>("ToolBar1");
    QVERIFY(toolBar);
    auto *toolPanel = zarnit.Find<QLabel>("ToolPanel");
    // The pen is the tool chosen at start, both in the status panel and as the checked action.
    QCOMPARE(toolPanel->text(), QStringLiteral("Werkzeug: Stift"));
    QVERIFY(Item(zarnit, "Stift1")->isChecked());
    // Triggering the tools in turn shows that each one becomes checked and renames the status
    // panel right away.
    for (const auto &tool : tools) {
        QAction *item = Item(zarnit, tool.name);
        QVERIFY2(item, tool.name);
        QCOMPARE(item->text(), QString::fromUtf8(tool.caption));
        QCOMPARE(item->shortcut(), tool.key);
        QVERIFY(toolBar->actions().contains(item));
        // An icon that paints no pixels would leave an empty tool-bar button.
        QVERIFY(DrawsSomething(item->icon()));
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(toolPanel->text(), QStringLiteral("Werkzeug: %1").arg(QString::fromUtf8(tool.caption)));
    }
    // The tool bar sits between the menu bar and the client area, which keeps its size.
    QCOMPARE(zarnit.CanvasWidget()->size(), QSize(713, 574));
    // The comparisons are strict, so the bars may not overlap even by one pixel.
    QVERIFY(toolBar->geometry().bottom() < zarnit.CanvasWidget()->geometry().top());
    QVERIFY(zarnit.Form1().menuBar()->geometry().bottom() < toolBar->geometry().top());
}

void ToolsTest::eachToolDrawsItsShapeAsOneStep_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QVector<QPoint>>("cells"); // empty: the core's shape, checked there cell by cell

    // The same cells are expected whichever end the drag starts from, which is what the reversed
    // row tests.
    const QVector<QPoint> shallow{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}};
    QTest::newRow("line, shallow") << "Linie1" << QPoint(1, 1) << QPoint(7, 3) << shallow;
    QTest::newRow("line, reversed") << "Linie1" << QPoint(7, 3) << QPoint(1, 1) << shallow;
    QTest::newRow("line, steep") << "Linie1" << QPoint(0, 0) << QPoint(2, 6)
                                 << QVector<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}};
    QTest::newRow("line, a single cell")
        << "Linie1" << QPoint(7, 7) << QPoint(7, 7) << QVector<QPoint>{{7, 7}};
    // Dragged from the bottom-left corner to the top-right; the outline leaves the middle cell
    // (3,29) clear.
    QTest::newRow("rectangle") << "Rechteck1" << QPoint(2, 30) << QPoint(4, 28)
                               << QVector<QPoint>{{2, 28}, {3, 28}, {4, 28}, {2, 29},
                                                  {4, 29}, {2, 30}, {3, 30}, {4, 30}};
    // Rows 30 and 31 are the last two rows, so a shape touching the picture's bottom edge is
    // covered too.
    QTest::newRow("filled rectangle at the corner") << "GefuelltesRechteck1" << QPoint(1, 31) << QPoint(0, 30)
                                                    << QVector<QPoint>{{0, 30}, {1, 30}, {0, 31}, {1, 31}};
    // The ellipse rows leave cells empty; their expected shape is taken from the core's own
    // EllipseCells.
    QTest::newRow("ellipse") << "Ellipse1" << QPoint(10, 2) << QPoint(30, 12) << QVector<QPoint>{};
    QTest::newRow("filled ellipse") << "GefuellteEllipse1" << QPoint(30, 12) << QPoint(10, 2)
                                    << QVector<QPoint>{};
}

void ToolsTest::eachToolDrawsItsShapeAsOneStep()
{
    QFETCH(QString, tool);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QVector<QPoint>, cells);
    RunningZarnit zarnit;
    Choose(zarnit, tool.toLatin1().constData());
    CellPoints expected;
    for (const QPoint &cell : cells)
        expected.push_back({cell.x(), cell.y()});
    // Only rows with an empty cell list reach this branch, which are the two ellipse rows. The
    // filled flag comes from the "Gefuellte" prefix of the action name.
    if (expected.empty())
        expected = EllipseCells({from.x(), from.y()}, {to.x(), to.y()}, tool.startsWith("Gefuellte"));
    const TBitImage shape = PictureWith(32, expected);

    Drag(zarnit, from, to);
    ExpectPicture(zarnit.Picture(), shape);
    // Press, both moves and release together must add exactly one history step.
    QCOMPARE(Steps(zarnit), 1);
    // The text view must match the picture after the drawing.
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());

    PictureDocument &document = zarnit.Form1().Document();
    // Undo and redo have to restore both the empty picture and the drawn one.
    document.Undo();
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    document.Redo();
    ExpectPicture(zarnit.Picture(), shape);

    // The right button clears the same cells out of a full picture, also one step.
    document.Undo();
    // Inverting the empty picture fills every cell, so the right-button drag has set cells to
    // clear.
    document.Invert();
    Drag(zarnit, from, to, Qt::RightButton);
    TBitImage cleared = shape;
    cleared.Invert();
    ExpectPicture(zarnit.Picture(), cleared);
    // Two steps: the inversion and the right-button drag.
    QCOMPARE(Steps(zarnit), 2);
    document.Undo();
    // One undo removes only the drag, leaving all 32 × 32 cells set by the inversion.
    QCOMPARE(CountSet(zarnit.Picture()), 32 * 32);
}

void ToolsTest::theGridShowsTheShapeWhileDraggingAndEscapeCancels()
{
    RunningZarnit zarnit;
    Choose(zarnit, "Linie1");
    // Press and move without a release: the line is still being dragged.
    Press(zarnit, {2, 5});
    MoveTo(zarnit, {9, 5});
    // Shown at once, not yet in the picture or its text.
    for (int x = 2; x <= 9; ++x)
        QCOMPARE(CellColour(zarnit, {x, 5}), GridPainter::SetColour);
    // The preview lives only on the canvas; neither the picture nor the history has changed yet.
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(Steps(zarnit), 0);
    // Moving back shortens the preview, and the cell it no longer reaches is painted clear again.
    MoveTo(zarnit, {4, 5});
    QCOMPARE(CellColour(zarnit, {9, 5}), GridPainter::ClearColour);

    // Escape cancels the drag and removes the preview at once.
    Key(zarnit, Qt::Key_Escape);
    QCOMPARE(CellColour(zarnit, {3, 5}), GridPainter::ClearColour);
    // The move and release after the cancel draw nothing and add no step.
    MoveTo(zarnit, {6, 5});
    Release(zarnit, {6, 5});
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(Steps(zarnit), 0);
    // The canvas must match a freshly painted one, with no preview left behind.
    QCOMPARE(zarnit.Canvas(), FreshCanvas(zarnit));

    // Another tool chosen during a drag ends it the same way.
    Press(zarnit, {2, 5});
    MoveTo(zarnit, {9, 5});
    // Switching tools mid-drag removes the preview just as Escape does.
    Choose(zarnit, "Rechteck1");
    QCOMPARE(zarnit.Canvas(), FreshCanvas(zarnit));
    // The later release neither draws a rectangle nor finishes the line.
    Release(zarnit, {9, 5});
    QCOMPARE(Steps(zarnit), 0);
}

void ToolsTest::shiftKeepsLinesStraightAndBoxesSquare()
{
    RunningZarnit zarnit;
    Choose(zarnit, "Linie1");
    // With Shift held, a drag to (12,4) gives a horizontal line that keeps the starting row 2.
    // Here the horizontal distance is 10 and the vertical one only 2.
    Drag(zarnit, {2, 2}, {12, 4}, Qt::LeftButton, Qt::ShiftModifier);
    ExpectPicture(zarnit.Picture(), PictureWith(32, LineCells({2, 2}, {12, 2})));

    zarnit.Form1().Document().Clear();
    Choose(zarnit, "GefuelltesRechteck1");
    // With Shift held, the filled box from (20,20) towards (23,29) becomes the square up to
    // (23,23), whose side is set by the smaller distance of 3 columns.
    Drag(zarnit, {20, 20}, {23, 29}, Qt::LeftButton, Qt::ShiftModifier);
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({20, 20}, {23, 23}, true)));
}

void ToolsTest::endPointsStayOnScreen()
{
    RunningZarnit zarnit;
    // Width 200 with the view scrolled to column 10, so both the visible columns and the picture
    // extend past the first 32 columns.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(200);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(10);
    Choose(zarnit, "Linie1");
    // Dragged past the last column shown and below the last row: the line ends at the corner cell shown.
    Send(zarnit.CanvasWidget(), QEvent::MouseButtonPress, {12, 3}, Qt::LeftButton, Qt::LeftButton,
         Qt::NoModifier, 10);
    // A widget position beyond the last visible column and below the last row, used for both the
    // move and the release.
    const QPoint beyond(700, 500);
    QMouseEvent move(QEvent::MouseMove, beyond, zarnit.CanvasWidget()->mapToGlobal(beyond), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zarnit.CanvasWidget(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, beyond, zarnit.CanvasWidget()->mapToGlobal(beyond),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(zarnit.CanvasWidget(), &release);
    // The end point is clamped to the last visible column and to row 31, the bottom row.
    const int lastShown = 10 + GridGeometry::ColumnsInView - 1;
    ExpectPicture(zarnit.Picture(), PictureWith(200, LineCells({12, 3}, {lastShown, 31})));

    // A press off the grid starts nothing.
    const QPoint offGrid(5, 5);
    // Widget position (5,5) lies outside every cell.
    QMouseEvent press(QEvent::MouseButtonPress, offGrid, zarnit.CanvasWidget()->mapToGlobal(offGrid),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zarnit.CanvasWidget(), &press);
    // Releasing on a real cell after that press must not draw a line either.
    Release(zarnit, {40, 10});
    // Two steps: the width change and the one line drawn earlier; the press off the grid added
    // none.
    QCOMPARE(Steps(zarnit), 2);
}

void ToolsTest::fillSetsOrClearsTheRegionClicked()
{
    RunningZarnit zarnit;
    // Width 1000 reaches far past the visible columns, so the fill covers cells that are not on
    // screen as well.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(1000);
    Choose(zarnit, "Fuellen1");
    Press(zarnit, {3, 3});
    Release(zarnit, {3, 3});
    // One fill sets all 1000 × 32 cells of the empty picture.
    QCOMPARE(CountSet(zarnit.Picture()), 1000 * 32);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // Two steps: the width change and the fill.
    QCOMPARE(Steps(zarnit), 2);

    // A wall of clear cells across the picture: the right button clears only the set side clicked.
    Choose(zarnit, "Linie1");
    // A right-button line down column 5 clears that whole column and splits the set cells into two
    // regions.
    Drag(zarnit, {5, 0}, {5, 31}, Qt::RightButton);
    Choose(zarnit, "Fuellen1");
    // A right-button fill in the left region clears columns 0 to 4 and stops at the wall.
    Press(zarnit, {2, 9}, Qt::RightButton);
    Release(zarnit, {2, 9}, Qt::RightButton);
    // Columns 0 to 5 now hold no set cell: 0 to 4 from the fill and 5 from the wall.
    for (int x = 0; x < 6; ++x)
        QVERIFY(!zarnit.Picture().HasSetCell(x));
    // 1000 − 6 = 994 full columns remain set.
    QCOMPARE(CountSet(zarnit.Picture()), 994 * 32);
    // The left button on a set cell changes nothing.
    Press(zarnit, {8, 8});
    Release(zarnit, {8, 8});
    // Four steps: width, fill, wall and right-button fill. The left click on an already set cell
    // added nothing.
    QCOMPARE(Steps(zarnit), 4);
}

void ToolsTest::toolKeysAndTheBoxesKeys()
{
    RunningZarnit zarnit;
    // At the start the grid has the keys.
    Key(zarnit, Qt::Key_L);
    QVERIFY(Item(zarnit, "Linie1")->isChecked());
    // Shift+E reaches the filled ellipse, matching the shortcut table in menuToolBarAndStatus.
    Key(zarnit, Qt::Key_E, Qt::ShiftModifier);
    QVERIFY(Item(zarnit, "GefuellteEllipse1")->isChecked());
    // A letter typed into a box goes to the box, which takes only its arrows.
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    width->setFocus();
    // With the width box focused, the R key neither switches the tool nor changes the width of 32.
    QTest::keyClick(width, Qt::Key_R);
    QVERIFY(Item(zarnit, "GefuellteEllipse1")->isChecked());
    QCOMPARE(width->value(), 32);

    // With a selection, the arrows still step the box that has the keys.
    Choose(zarnit, "Auswahl1");
    // This makes a fixed selection of cells (1,1) to (3,3).
    Drag(zarnit, {1, 1}, {3, 3});
    auto *distance = zarnit.Find<QSpinBox>("SpinEdit2");
    distance->setFocus();
    // The Up key steps the distance box rather than moving the selection: the area stays put and
    // nothing floats.
    QTest::keyClick(distance, Qt::Key_Up);
    QCOMPARE(distance->value(), 2);
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(1, 1, 3, 3));
    QVERIFY(!zarnit.Form1().Tools().Selection().IsFloating());
    width->setFocus();
    // The width box goes from 32 to 34 with one Up key, so its step here is 2.
    QTest::keyClick(width, Qt::Key_Up);
    QCOMPARE(width->value(), 34);
}

void ToolsTest::copyGoesToTheSystemClipboardAndBack_data()
{
    QTest::addColumn<int>("fill"); // 0: a pattern, 1: all set, -1: all clear
    QTest::newRow("pattern") << 0;
    QTest::newRow("all set") << 1;
    QTest::newRow("all clear") << -1;
}

void ToolsTest::copyGoesToTheSystemClipboardAndBack()
{
    QFETCH(int, fill);
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // Picks the picture for the row: every cell set, an ellipse outline whose bounding box is the
    // selection, or an empty picture.
    TBitImage picture = fill == 1   ? PictureWith(32, RectangleCells({0, 0}, {31, 31}, true))
                        : fill == 0 ? PictureWith(32, EllipseCells({4, 6}, {20, 17}, false))
                                    : TBitImage();
    document.Replace(picture, QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    // The cells from (4,6) to (20,17) inclusive are 17 columns by 12 rows.
    Drag(zarnit, {4, 6}, {20, 17});
    Item(zarnit, "Kopieren1")->trigger();

    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(17, 12));
    // On the system clipboard a black pixel stands for a set cell; pixel (0,0) corresponds to cell
    // (4,6).
    QCOMPARE(copied.pixel(0, 0) == qRgb(0, 0, 0), picture.GetPixel(4, 6) == 1);

    // "aus ClipBoard" takes the copied cells into the top-left corner.
    zarnit.Find<QAbstractButton>("BitBtn1")->click();
    // Every copied cell must be back at its offset from the top-left corner.
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 12; ++y)
            QCOMPARE(zarnit.Picture().GetPixel(x, y), picture.GetPixel(4 + x, 6 + y));
}

void ToolsTest::cutIsOneStepAndPastingMovingPlacingAnother()
{
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // A solid block of 4 × 3 cells at (2,2) to (5,4).
    document.Replace(PictureWith(32, RectangleCells({2, 2}, {5, 4}, true)), QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {2, 2}, {5, 4});
    const int before = Steps(zarnit);
    // Ctrl+X clears the selected cells as one step.
    Key(zarnit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(Steps(zarnit), before + 1);

    // Ctrl+V makes the cut piece float at the place it was cut from.
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(zarnit.Form1().Tools().Selection().IsFloating());
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(2, 2, 4, 3));
    // Right moves the piece by one column and Down by one row. Shift+Right moves it by 8 columns,
    // so the block ends at x = 2 + 1 + 8 + 3 = 14 after the drag below.
    Key(zarnit, Qt::Key_Right);
    Key(zarnit, Qt::Key_Right, Qt::ShiftModifier);
    Key(zarnit, Qt::Key_Down);
    // Dragged by a cell inside it, three columns to the right.
    Drag(zarnit, {12, 4}, {15, 4});
    // While the piece floats, the picture itself stays empty.
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // Return puts the piece down and ends the floating state.
    Key(zarnit, Qt::Key_Return);
    QVERIFY(!zarnit.Form1().Tools().Selection().IsFloating());
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({14, 3}, {17, 5}, true)));
    // Only two steps in all: the cut and the placement. The key moves and the drag in between add
    // none.
    QCOMPARE(Steps(zarnit), before + 2);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // The first undo takes away the placed piece and the second brings back the cut cells.
    document.Undo();
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    document.Undo();
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({2, 2}, {5, 4}, true)));

    // A selection moved by the keys leaves clear cells behind.
    Drag(zarnit, {2, 2}, {5, 4});
    Key(zarnit, Qt::Key_Up);
    Key(zarnit, Qt::Key_Left);
    Key(zarnit, Qt::Key_Return);
    // Moving up and left by one cell each lands the block at (1,1) to (4,3), so cells such as
    // (5,4) are cleared.
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({1, 1}, {4, 3}, true)));
}

void ToolsTest::aPiecePastTheRightEdgeIsCut()
{
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // A full-height block over columns 20 to 29.
    document.Replace(PictureWith(32, RectangleCells({20, 0}, {29, 31}, true)), QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {20, 0}, {29, 31});
    // Shift+Right moves the piece 8 columns, to columns 28 to 37.
    Key(zarnit, Qt::Key_Right, Qt::ShiftModifier);
    Key(zarnit, Qt::Key_Return);
    // Columns 28..37 of a 32-column picture: 6 left out.
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({28, 0}, {31, 31}, true)));
    // The notice gives the number of columns left out: 37 − 31 = 6.
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(),
             QStringLiteral("6 Spalten des Stücks außerhalb des Bildes weggelassen."));
}

void ToolsTest::escapeDropsAFloatingPieceUnchanged()
{
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    document.Replace(PictureWith(32, LineCells({0, 0}, {9, 9})), QStringLiteral("Muster"));
    const TBitImage before = zarnit.Picture();
    // Ctrl+A selects the whole 32 × 32 picture.
    Key(zarnit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(0, 0, 32, 32));
    // Down makes the whole picture float one row lower; the canvas shows cell (0,0) clear and the
    // moved cell at (0,1).
    Key(zarnit, Qt::Key_Down);
    QCOMPARE(CellColour(zarnit, {0, 0}), GridPainter::ClearColour);
    QCOMPARE(CellColour(zarnit, {0, 1}), GridPainter::SetColour);
    // Escape drops the floating piece: no selection is left, and both picture and canvas are as
    // they were before.
    Key(zarnit, Qt::Key_Escape);
    QVERIFY(!zarnit.Form1().Tools().Selection().HasArea());
    ExpectPicture(zarnit.Picture(), before);
    QCOMPARE(zarnit.Canvas(), FreshCanvas(zarnit));
}

void ToolsTest::flipsTurnTheSelectionOrTheFrame()
{
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // A line from (0,0) to (9,3), so a flip moves corner (0,0) somewhere else.
    const TBitImage start = PictureWith(32, LineCells({0, 0}, {9, 3}));
    document.Replace(start, QStringLiteral("Muster"));
    const int before = Steps(zarnit);

    // Without a selection, the whole frame.
    Item(zarnit, "LinksRechtsUmklappen1")->trigger();
    // Flipping left to right mirrors the whole 32-column frame, so cell (0,0) ends up at (31,0).
    QCOMPARE(zarnit.Picture().GetPixel(31, 0), 1);
    QCOMPARE(zarnit.Picture().GetPixel(0, 0), 0);
    Item(zarnit, "LinksRechtsUmklappen1")->trigger();
    ExpectPicture(zarnit.Picture(), start);
    Item(zarnit, "ObenUntenUmklappen1")->trigger();
    // Flipping top to bottom sends cell (0,0) to (0,31).
    QCOMPARE(zarnit.Picture().GetPixel(0, 31), 1);
    Item(zarnit, "ObenUntenUmklappen1")->trigger();
    ExpectPicture(zarnit.Picture(), start);
    // Each of the four flips is a step of its own.
    QCOMPARE(Steps(zarnit), before + 4);

    // A selection turns within itself.
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {0, 0}, {9, 3});
    Item(zarnit, "ObenUntenUmklappen1")->trigger();
    // Flipping only rows 0 to 3 maps row y to row 3 − y, so the line now runs from (0,3) to (9,0).
    ExpectPicture(zarnit.Picture(), PictureWith(32, LineCells({0, 3}, {9, 0})));
    QCOMPARE(Steps(zarnit), before + 5);
}

void ToolsTest::selectionSpannedAnyWay_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("down right") << QPoint(2, 3) << QPoint(5, 7);
    QTest::newRow("up left") << QPoint(5, 7) << QPoint(2, 3);
    QTest::newRow("up right") << QPoint(2, 7) << QPoint(5, 3);
    QTest::newRow("down left") << QPoint(5, 3) << QPoint(2, 7);
    QTest::newRow("one column") << QPoint(4, 9) << QPoint(4, 2);
}

void ToolsTest::selectionSpannedAnyWay()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    RunningZarnit zarnit;
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, from, to);
    // The two-point QRect constructor includes both corners, so the expected area is the same
    // whichever way the drag went.
    const QRect expected(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                         QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), expected);
    // The dashed frame stands around exactly those cells.
    QCOMPARE(zarnit.Form1().Canvas().SelectionFrame(), GridGeometry::CellsFrame(expected, 0));
}

void ToolsTest::undoTakesBackAFloatingPieceFirst()
{
    RunningZarnit zarnit;
    // Tests the order in which undo takes back a cut, a paste and a move.
    PictureDocument &document = zarnit.Form1().Document();
    const TBitImage start = PictureWith(32, RectangleCells({2, 2}, {5, 4}, true));
    document.Replace(start, QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {2, 2}, {5, 4});
    Key(zarnit, Qt::Key_X, Qt::ControlModifier);
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    Key(zarnit, Qt::Key_Right);
    // The first undo takes back the paste and its move, the second the cut.
    Key(zarnit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!zarnit.Form1().Tools().Selection().IsFloating());
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // Nothing floats any more and the canvas shows no piece.
    QCOMPARE(zarnit.Canvas(), FreshCanvas(zarnit));
    // The piece went down as a step before it was undone: redo brings it back where it was moved.
    Key(zarnit, Qt::Key_Y, Qt::ControlModifier);
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({3, 2}, {6, 4}, true)));
    // Two more undos take back that placement and then the cut.
    Key(zarnit, Qt::Key_Z, Qt::ControlModifier);
    Key(zarnit, Qt::Key_Z, Qt::ControlModifier);
    ExpectPicture(zarnit.Picture(), start);
    // Return with nothing floating changes nothing.
    Key(zarnit, Qt::Key_Return);
    ExpectPicture(zarnit.Picture(), start);

    // A moved selection: one undo puts it back where it was.
    Drag(zarnit, {2, 2}, {5, 4});
    // Down makes the selection float one row lower, and Return puts it down at (2,3) to (5,5).
    Key(zarnit, Qt::Key_Down);
    Key(zarnit, Qt::Key_Return);
    ExpectPicture(zarnit.Picture(), PictureWith(32, RectangleCells({2, 3}, {5, 5}, true)));
    // One undo takes back the whole move.
    Key(zarnit, Qt::Key_Z, Qt::ControlModifier);
    ExpectPicture(zarnit.Picture(), start);
}

namespace {

// Every frame's rows and the frame shown.
QString FramesOf(RunningZarnit &zarnit)
{
    const PictureDocument &document = zarnit.Form1().Document();
    // A header with the shown frame's index, then each frame's rows closed by "--". Equal text
    // means equal frames and an equal shown frame.
    QString text = QStringLiteral("shown %1\n").arg(document.CurrentFrame());
    for (const Frame &frame : document.AllFrames())
        text += QString::fromStdString(RowsOf(frame.picture)) + QStringLiteral("--\n");
    return text;
}

// Two frames; in the first, cells 2..4 of rows 1 and 2 are selected and moved a column to the right,
// so that the piece floats over the cell at (5, 1) and has left the column at 2 behind.
void FloatAPiece(RunningZarnit &zarnit)
{
    // Frame 0 has cells 2, 3 and 5 set in row 1 and cell 2 in row 2; frame 1 has only cell (0,0)
    // set.
    zarnit.Form1().Document().ReplaceFrames(
        {{PictureFromRows(32, {"", "..##.#", "..#"}), 100}, {PictureFromRows(32, {"#"}), 100}},
        QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {2, 1}, {4, 2});
    Key(zarnit, Qt::Key_Right);
    // The move must have made the piece float, or the tests that use this would check nothing.
    QVERIFY(zarnit.Form1().Tools().Selection().IsFloating());
}

// One command to give while a piece floats. The name labels the data row, and give receives a
// folder path that only the open command writes to.
struct FloatingCommand {
    const char *name;
    std::function<void(RunningZarnit &, const QString &folder)> give;
};

const std::vector<FloatingCommand> &FloatingCommands()
{
    // Built once and shared by the _data function and the test, so a row's index always finds the
    // same command.
    static const std::vector<FloatingCommand> commands = {
        {"Löschen", [](RunningZarnit &z, const QString &) { z.Find<QAbstractButton>("BitBtn2")->click(); }},
        {"Invertieren",
         [](RunningZarnit &z, const QString &) { z.Find<QAbstractButton>("BitBtn3")->click(); }},
        {"Verschieben",
         [](RunningZarnit &z, const QString &) { z.Find<QAbstractButton>("SpeedButton1")->click(); }},
        {"aus ClipBoard",
         [](RunningZarnit &z, const QString &) {
             // A 4 × 4 white image with a single black pixel at (1,2).
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::white);
             image.setPixel(1, 2, qRgb(0, 0, 0));
             QGuiApplication::clipboard()->setImage(image);
             Item(z, "AusZwischenablageholen1")->trigger();
         }},
        {"Data-Zeilen einfügen",
         [](RunningZarnit &z, const QString &) {
             // Two Data lines in the text form used by the data-line insert command.
             QGuiApplication::clipboard()->setText(QStringLiteral("Data 1,2,3,4\r\nData 5,6,7,8"));
             Item(z, "DataZeilenEinfuegen1")->trigger();
         }},
        {"Text einfügen",
         [](RunningZarnit &z, const QString &) {
             // Whatever is returned is kept in typing while the trigger opens the dialog; the
             // callback types "H" into the text line and clicks OK.
             auto typing = AnswerNextModal([](QWidget *modal) {
                 QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("TextLine")),
                                  QStringLiteral("H"));
                 modal->findChild<QDialogButtonBox *>(QStringLiteral("Buttons"))
                     ->button(QDialogButtonBox::Ok)
                     ->click();
             });
             Item(z, "TextEinfuegen1")->trigger();
         }},
        {"Links/rechts umklappen",
         [](RunningZarnit &z, const QString &) { Item(z, "LinksRechtsUmklappen1")->trigger(); }},
        {"Breite:", [](RunningZarnit &z, const QString &) { z.Find<QSpinBox>("SpinEdit1")->stepUp(); }},
        {"Höhe:", [](RunningZarnit &z,
                     const QString &) { QTest::keyClick(z.Find<QComboBox>("HeightBox"), Qt::Key_Home); }},
        {"Neues Bild", [](RunningZarnit &z, const QString &) { Item(z, "NeuesBild1")->trigger(); }},
        {"Bild duplizieren",
         [](RunningZarnit &z, const QString &) { Item(z, "BildDuplizieren1")->trigger(); }},
        {"Bild entfernen", [](RunningZarnit &z, const QString &) { Item(z, "BildEntfernen1")->trigger(); }},
        {"Bild nach hinten",
         [](RunningZarnit &z, const QString &) { Item(z, "BildNachHinten1")->trigger(); }},
        {"Öffnen",
         [](RunningZarnit &z, const QString &folder) {
             // A plain PBM file, 4 columns by 2 rows, in the temporary folder.
             const QString path = folder + QStringLiteral("/offen.pbm");
             QFile file(path);
             QVERIFY(file.open(QIODevice::WriteOnly));
             file.write("P1\n4 2\n1 0 0 1\n0 1 1 0\n");
             file.close();
             QVERIFY(z.Form1().Files().Open(path));
         }},
    };
    return commands;
}

} // namespace

void ToolsTest::commandsPutAFloatingPieceDownFirst_data()
{
    QTest::addColumn<int>("command");
    // One data row per command; the row holds the command's index into the shared list.
    for (std::size_t i = 0; i < FloatingCommands().size(); ++i)
        QTest::newRow(FloatingCommands()[i].name) << static_cast<int>(i);
}

// Every command under a floating piece acts on the picture with the piece put down, as if Return had
// come first; one undo takes back the command alone, leaving the piece down.
void ToolsTest::commandsPutAFloatingPieceDownFirst()
{
    QFETCH(int, command);
    const FloatingCommand &give = FloatingCommands()[static_cast<std::size_t>(command)];
    // The temporary folder outlives both runs, so the open command reads a file of the same name
    // in each.
    QTemporaryDir folder;
    QString placed, expected;
    {
        RunningZarnit reference;
        FloatAPiece(reference);
        Key(reference, Qt::Key_Return);
        placed = FramesOf(reference);
        give.give(reference, folder.path());
        expected = FramesOf(reference);
        // The command has to change the frames, or comparing the two runs would prove nothing.
        QVERIFY(expected != placed);
    }
    RunningZarnit zarnit;
    FloatAPiece(zarnit);
    const int steps = Steps(zarnit);
    // The same command given while the piece still floats.
    give.give(zarnit, folder.path());
    QVERIFY(!zarnit.Form1().Tools().Selection().IsFloating());
    QCOMPARE(FramesOf(zarnit), expected);
    // Two steps: the placement of the piece and the command itself.
    QCOMPARE(Steps(zarnit), steps + 2);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // A single undo leaves the piece placed, matching the reference state before the command.
    Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(FramesOf(zarnit), placed);
}

void ToolsTest::goingToAFrameOrRedoingPutsThePieceDown()
{
    // A reference run where Return places the piece.
    RunningZarnit placing;
    FloatAPiece(placing);
    Key(placing, Qt::Key_Return);
    const QString placed = FramesOf(placing);

    // Another frame shown: the piece lies where it floated, in the frame it floated over.
    RunningZarnit zarnit;
    FloatAPiece(zarnit);
    // Showing frame 1 places the piece and ends the selection.
    Item(zarnit, "NaechstesBild1")->trigger();
    QCOMPARE(zarnit.Form1().Document().CurrentFrame(), 1);
    QVERIFY(!zarnit.Form1().Tools().Selection().HasArea());
    // Back on frame 0, all frames match the reference: the piece landed in the frame it floated
    // over.
    Item(zarnit, "VorherigesBild1")->trigger();
    QCOMPARE(FramesOf(zarnit), placed);

    // A floating piece is the newest change: the undo item names it, and there is nothing to redo
    // past it, so redo cannot drop it nor act under it.
    RunningZarnit redoing;
    FloatAPiece(redoing);
    // Return, invert and undo: this leaves an inversion ready to redo.
    Key(redoing, Qt::Key_Return);
    redoing.Find<QAbstractButton>("BitBtn3")->click();
    Item(redoing, "Rueckgaengig1")->trigger();
    QCOMPARE(Item(redoing, "Wiederherstellen1")->text(), QStringLiteral("Wiederherstellen: Invertieren"));
    // Drops the selection so that a fresh one can be spanned.
    redoing.Form1().Tools().Selection().Drop();
    // The piece was placed at columns 3 to 5, so (3,1) to (4,2) holds cells 3 and 4 of row 1 and
    // cell 3 of row 2.
    Drag(redoing, {3, 1}, {4, 2});
    // Moving down makes the piece float. The move becomes the newest change, replacing the
    // inversion that was waiting to be redone, so redo is disabled.
    Key(redoing, Qt::Key_Down);
    QCOMPARE(Item(redoing, "Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Verschieben"));
    QCOMPARE(Item(redoing, "Wiederherstellen1")->text(), QStringLiteral("Wiederherstellen"));
    QVERIFY(!Item(redoing, "Wiederherstellen1")->isEnabled());
    // Redo does nothing here, so the piece still floats.
    Key(redoing, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(redoing.Form1().Tools().Selection().IsFloating());
    Key(redoing, Qt::Key_Return);
    // One row lower, the cells sit at (3,2), (4,2) and (3,3).
    const TBitImage moved = PictureFromRows(32, {"", "", "...##", "...#"});
    ExpectPicture(redoing.Picture(), moved);
    QCOMPARE(Item(redoing, "Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Verschieben"));

    // A change while the selection is dragged by the pointer: the drag ends where it began, and the
    // piece goes down there before the change.
    Press(redoing, {3, 2});
    MoveTo(redoing, {6, 5});
    // Inverting in the middle of the drag places the piece where the drag began before it inverts
    // the picture.
    redoing.Find<QAbstractButton>("BitBtn3")->click();
    QVERIFY(!redoing.Form1().Tools().Selection().IsFloating());
    // The release after that moves nothing.
    Release(redoing, {6, 5});
    TBitImage inverted = moved;
    inverted.Invert();
    ExpectPicture(redoing.Picture(), inverted);
    // One undo takes back only the inversion.
    Item(redoing, "Rueckgaengig1")->trigger();
    ExpectPicture(redoing.Picture(), moved);
}

// A piece copied from rows or columns the picture no longer has is pasted at the top-left visible
// cell, not out of sight where nothing of it could go down.
void ToolsTest::aPasteAlwaysLandsInSight()
{
    RunningZarnit zarnit;
    // A 3 × 3 block in rows 20 to 22, which disappear once the height drops to 8.
    zarnit.Form1().Document().Replace(PictureWith(32, RectangleCells({3, 20}, {5, 22}, true)),
                                      QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {3, 20}, {5, 22});
    Key(zarnit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(zarnit.Find<QComboBox>("HeightBox"), Qt::Key_Home); // 8 rows
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    // Rows 20 to 22 no longer exist, so the piece is pasted at (0,0).
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(0, 0, 3, 3));
    Key(zarnit, Qt::Key_Return);
    // All 9 cells of the piece go down.
    QCOMPARE(CountSet(zarnit.Picture()), 9);

    // Copied at column 28, pasted into a picture of 10 columns.
    zarnit.Form1().Document().Replace(PictureWith(32, RectangleCells({28, 1}, {29, 1}, true)),
                                      QStringLiteral("Muster"));
    Drag(zarnit, {28, 1}, {29, 1});
    Key(zarnit, Qt::Key_C, Qt::ControlModifier);
    // Once the width is 10, the columns the piece was copied from no longer exist.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(10);
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    // Pasted at (0,0) as a 2 × 1 piece.
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(0, 0, 2, 1));
}

void ToolsTest::anotherProgramsImageIsPastedAtTheFirstVisibleCell()
{
    RunningZarnit zarnit;
    // Width 300 and the view scrolled to column 100, so the first visible cell is (100,0).
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(300);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(100);
    // Grey on a light background: the background rule makes the grey cells set.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 240));
    image.setPixel(0, 0, qRgb(90, 90, 90));
    image.setPixel(2, 1, qRgb(90, 90, 90));
    QGuiApplication::clipboard()->setImage(image);
    // An image from another program is pasted at the first visible cell and switches to the
    // selection tool.
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(100, 0, 3, 2));
    QVERIFY(Item(zarnit, "Auswahl1")->isChecked());
    Key(zarnit, Qt::Key_Return);
    // Exactly the two grey pixels became set cells, at (100,0) and (102,1).
    QCOMPARE(CountSet(zarnit.Picture()), 2);
    QCOMPARE(zarnit.Picture().GetPixel(100, 0), 1);
    QCOMPARE(zarnit.Picture().GetPixel(102, 1), 1);

    // Zarnit's own copy comes back where it was copied from, once that place is on screen again.
    Drag(zarnit, {100, 0}, {102, 1});
    Key(zarnit, Qt::Key_C, Qt::ControlModifier);
    // With the view back at column 0, the original place at column 100 is out of sight, so the
    // copy is pasted at (0,0).
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(0);
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(0, 0, 3, 2));
    // Scrolled to column 90, column 100 is on screen again, and Escape drops the earlier paste
    // before the next one.
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(90);
    Key(zarnit, Qt::Key_Escape);
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(100, 0, 3, 2));

    // Text on the clipboard is no picture.
    Key(zarnit, Qt::Key_Escape);
    // Replacing the clipboard with text means no image is left to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("Data 1,2,3,4"));
    Key(zarnit, Qt::Key_V, Qt::ControlModifier);
    // No selection is made and the notice explains why.
    QVERIFY(!zarnit.Form1().Tools().Selection().HasArea());
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(),
             QStringLiteral("Die Zwischenablage enthält kein Bild."));
}

void ToolsTest::deleteClearsAndAClickOutsidePutsThePieceDown()
{
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // Every cell is set, so deleting leaves a clear hole.
    document.Replace(PictureWith(32, RectangleCells({0, 0}, {31, 31}, true)), QStringLiteral("Muster"));
    Choose(zarnit, "Auswahl1");
    Drag(zarnit, {0, 0}, {3, 3});
    // Delete clears the 4 × 4 selection: 16 cells.
    Key(zarnit, Qt::Key_Delete);
    QCOMPARE(CountSet(zarnit.Picture()), 32 * 32 - 16);
    // A piece dragged off and dropped by a click outside it: the move is one step.
    Drag(zarnit, {4, 0}, {7, 3});
    const int before = Steps(zarnit);
    // Dragging from (5,1) inside the selection to (5,9) moves the piece 8 rows down, to rows 8 to
    // 11.
    Drag(zarnit, {5, 1}, {5, 9});
    // A click outside the piece places it.
    Press(zarnit, {20, 20});
    Release(zarnit, {20, 20});
    QVERIFY(!zarnit.Form1().Tools().Selection().HasArea());
    // The drag and the click together add only one step.
    QCOMPARE(Steps(zarnit), before + 1);
    // Row 0 of those columns was left clear, and row 11, the piece's last row, is set.
    for (int x = 4; x <= 7; ++x) {
        QCOMPARE(zarnit.Picture().GetPixel(x, 0), 0);
        QCOMPARE(zarnit.Picture().GetPixel(x, 11), 1);
    }
    // Escape during a drag of the piece puts it back where the drag began.
    Drag(zarnit, {10, 10}, {12, 12});
    Press(zarnit, {11, 11});
    MoveTo(zarnit, {15, 15});
    Key(zarnit, Qt::Key_Escape);
    Release(zarnit, {15, 15});
    // After Escape and the release, the area is back at its starting place.
    QCOMPARE(zarnit.Form1().Tools().Selection().Area(), QRect(10, 10, 3, 3));
}

// Creates the application object and runs every slot of ToolsTest. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ToolsTest)
#include "test_tools.moc"
