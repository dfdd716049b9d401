// Tests of mouse editing, the picture commands, the width box, scrolling and the exit question.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Reads the status label, where these tests expect the last cell touched as "(x|y)", column first.
QString StatusText(RunningZarnit &zarnit) { return zarnit.Find<QLabel>("StatusPanel0")->text(); }

// The event loop ends when the last window that ends the program closes: only the main window
// may count, so closing it ends the program while the output window is still open.
void ExpectOnlyTheMainWindowEndsTheProgram(RunningZarnit &zarnit)
{
    // Without the application-wide flag, closing windows would never end the event loop, whatever
    // attribute each window has.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QVERIFY(zarnit.Form1().testAttribute(Qt::WA_QuitOnClose));
    // Any of the three other windows keeping WA_QuitOnClose would hold the loop open after the
    // main window closes, for as long as it stays visible.
    for (QWidget *other : {static_cast<QWidget *>(&zarnit.Form2()), static_cast<QWidget *>(&zarnit.Form3()),
                           static_cast<QWidget *>(&zarnit.Form4())})
        QVERIFY(!other->testAttribute(Qt::WA_QuitOnClose));
}

} // namespace

// Each slot starts its own RunningZarnit, so no picture, width or scroll position carries from one
// test to the next; each _data slot feeds rows that its partner fetches by column name.
class EditingTest : public QObject {
    Q_OBJECT

private slots:
    void pointerMapsToCells_data();
    void pointerMapsToCells();
    void leftDragSetsEachCellAndRebuildsOncePerChange();
    void dragReachesOnlyColumnsOnScreen();
    void rightReleaseOnClearCellOnlyShowsThePosition();
    void buttonsOfAMove();
    void clearKeepsTheWidth();
    void shiftUpLosesTheTopRow();
    void shiftFurtherThanTheWidthClears();
    void shiftPadDirections_data();
    void shiftPadDirections();
    void widthRules();
    void loweredMaximumMovesThePositionAndRepaints();
    void shrinkThenGrowGivesClearColumns();
    void exitQuestion_data();
    void exitQuestion();
    void closeButtonEndsWithoutAsking();
};

void EditingTest::pointerMapsToCells_data()
{
    // Positions are canvas pixels; scroll is the scroll bar's value, which is the first column
    // shown.
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QPoint>("cell"); // (-1, -1): outside the grid

    // The rows agree with cells 10 pixels wide starting at 25, divided with truncation toward
    // zero: 34 gives 9/10 = 0 and 35 gives 1, while 16 gives −9/10 = 0 and 15 gives −10/10 = −1,
    // which lies outside.
    QTest::newRow("26,26") << QPoint(26, 26) << 0 << QPoint(0, 0);
    QTest::newRow("34,34") << QPoint(34, 34) << 0 << QPoint(0, 0);
    QTest::newRow("35,35") << QPoint(35, 35) << 0 << QPoint(1, 1);
    QTest::newRow("X=16 truncates to column 0") << QPoint(16, 40) << 0 << QPoint(0, 1);
    QTest::newRow("X=24 truncates to column 0") << QPoint(24, 40) << 0 << QPoint(0, 1);
    QTest::newRow("Y=16 truncates to row 0") << QPoint(40, 16) << 0 << QPoint(1, 0);
    QTest::newRow("Y=24 truncates to row 0") << QPoint(40, 24) << 0 << QPoint(1, 0);
    QTest::newRow("X=15 is left of the grid") << QPoint(15, 40) << 0 << QPoint(-1, -1);
    QTest::newRow("Y=15 is above the grid") << QPoint(40, 15) << 0 << QPoint(-1, -1);
    // Rows work the same way: 344 gives 319/10 = 31, the last of the 32 rows, and 345 gives 32,
    // just below.
    QTest::newRow("Y=344 is row 31") << QPoint(40, 344) << 0 << QPoint(1, 31);
    QTest::newRow("Y=345 is row 32, below") << QPoint(40, 345) << 0 << QPoint(-1, -1);
    // With width 100 and scroll 33, column 99 is the last one the picture has, so the next
    // column's centre must miss.
    QTest::newRow("right of column 99") << CellCentre(100, 1, 33) << 33 << QPoint(-1, -1);
    QTest::newRow("last column scrolled") << CellCentre(99, 1, 33) << 33 << QPoint(99, 1);
    QTest::newRow("scrolled to 10, X=26") << QPoint(26, 26) << 10 << QPoint(10, 0);
    // Only columns on screen: not the one left of the view, behind the row numbers...
    QTest::newRow("scrolled to 10, X=16 is column 10") << QPoint(16, 40) << 10 << QPoint(10, 1);
    QTest::newRow("scrolled to 10, X=15 is left of the grid") << QPoint(15, 40) << 10 << QPoint(-1, -1);
    QTest::newRow("scrolled to 10, X=0") << QPoint(0, 40) << 10 << QPoint(-1, -1);
    // ...and none past the last one shown, though the picture goes on.
    const int lastShown = GridGeometry::ColumnsInView - 1;
    QTest::newRow("last column shown") << CellCentre(lastShown, 1) << 0 << QPoint(lastShown, 1);
    QTest::newRow("column cut by the window's edge") << CellCentre(lastShown + 1, 1) << 0 << QPoint(-1, -1);
    QTest::newRow("past the window's edge") << QPoint(2000, 40) << 10 << QPoint(-1, -1);
}

void EditingTest::pointerMapsToCells()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, scroll);
    QFETCH(QPoint, cell);
    RunningZarnit zarnit;
    // Width 100 leaves columns beyond those on screen, which the scroll value of 33 and the cases
    // near column 99 need.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(100);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(scroll);
    // A middle-button release only moves the status to a known cell; a miss must then leave
    // exactly this text, which shows that the left release was ignored and not merely left
    // unreported.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(50, 20, scroll), Qt::MiddleButton);
    const QString before = StatusText(zarnit);
    QCOMPARE(before, QStringLiteral("(50|20)"));

    ReleaseOn(zarnit.CanvasWidget(), pointer, Qt::LeftButton);
    // A cell of (-1, -1) marks a miss: the status is unchanged and nothing is set.
    if (cell.x() < 0) {
        QCOMPARE(StatusText(zarnit), before);
        QCOMPARE(CountSet(zarnit.Picture()), 0);
    } else {
        QCOMPARE(StatusText(zarnit), QStringLiteral("(%1|%2)").arg(cell.x()).arg(cell.y()));
        QCOMPARE(zarnit.Picture().GetPixel(cell.x(), cell.y()), 1);
        QCOMPARE(CountSet(zarnit.Picture()), 1);
    }
}

void EditingTest::leftDragSetsEachCellAndRebuildsOncePerChange()
{
    RunningZarnit zarnit;
    QWidget *canvas = zarnit.CanvasWidget();
    // Cell 3 is set before the spy starts, so the drag over it must add no update.
    ReleaseOn(canvas, CellCentre(3, 2), Qt::LeftButton);
    QSignalSpy updates(&zarnit.Form1(), &TForm1::DataUpdated);
    QTest::mousePress(canvas, Qt::LeftButton, {}, CellCentre(0, 2));
    // Each cell is entered twice, at its centre and 2 pixels off, so a move that stays within a
    // cell must not rebuild again.
    for (int column = 0; column < 6; ++column) {
        MoveOver(canvas, CellCentre(column, 2), Qt::LeftButton);
        MoveOver(canvas, CellCentre(column, 2) + QPoint(2, 2), Qt::LeftButton);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, CellCentre(5, 2));
    for (int column = 0; column < 6; ++column)
        QCOMPARE(zarnit.Picture().GetPixel(column, 2), 1);
    QCOMPARE(CountSet(zarnit.Picture()), 6);
    QCOMPARE(updates.count(), 5); // cell 3 was set before the drag
    // The memo's byte for the first eight rows holds row 0 in its top bit, so a cell set in row 2
    // alone gives &B00100000.
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("&B00100000")));
}

void EditingTest::dragReachesOnlyColumnsOnScreen()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(100);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(10);
    QWidget *canvas = zarnit.CanvasWidget();
    // With scroll 10, the columns on screen run from first to last, while the picture's 100
    // columns go on to 99.
    const int first = 10, last = first + GridGeometry::ColumnsInView - 1;
    // Across the right edge of the grid and out of the window, then back left over the row numbers.
    QTest::mousePress(canvas, Qt::LeftButton, {}, CellCentre(last - 2, 4, first));
    // The rightward sweep at y = 45, which is row 2, sets last − 2 up to last and nothing beyond,
    // though the pointer leaves the grid and the window.
    for (int x = CellCentre(last - 2, 4, first).x(); x < 760; x += 5)
        MoveOver(canvas, QPoint(x, 45), Qt::LeftButton);
    // The leftward sweep meets only column first at x = 20, since (20 − 25) / 10 truncates to 0; x
    // = 15 and less lie over the row numbers and reach no column left of the view.
    for (int x = 20; x >= -30; x -= 5)
        MoveOver(canvas, QPoint(x, 45), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-30, 45));
    // Every other column of row 2 must stay clear, and the total of 4 shows that no other row was
    // touched.
    for (int column = 0; column < 100; ++column)
        QVERIFY2(zarnit.Picture().GetPixel(column, 2) ==
                     ((column >= last - 2 && column <= last) || column == first),
                 qPrintable(QString::number(column)));
    QCOMPARE(CountSet(zarnit.Picture()), 4);
}

void EditingTest::rightReleaseOnClearCellOnlyShowsThePosition()
{
    RunningZarnit zarnit;
    QSignalSpy updates(&zarnit.Form1(), &TForm1::DataUpdated);
    // On a clear cell, a right release only reports the position and emits no DataUpdated.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(7, 9), Qt::RightButton);
    QCOMPARE(StatusText(zarnit), QStringLiteral("(7|9)"));
    QCOMPARE(updates.count(), 0);
    // Setting the cell and clearing it again are two changes, so two updates.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(7, 9), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(7, 9), Qt::RightButton);
    QCOMPARE(zarnit.Picture().GetPixel(7, 9), 0);
    QCOMPARE(updates.count(), 2);
}

void EditingTest::buttonsOfAMove()
{
    RunningZarnit zarnit;
    QWidget *canvas = zarnit.CanvasWidget();
    // Moving with no button held only reports the position.
    MoveOver(canvas, CellCentre(4, 4), Qt::NoButton);
    QCOMPARE(StatusText(zarnit), QStringLiteral("(4|4)"));
    // Left and right held together set nothing, though the position is still shown.
    MoveOver(canvas, CellCentre(5, 4), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(StatusText(zarnit), QStringLiteral("(5|4)"));
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // Left with middle still counts as left and sets the cell.
    MoveOver(canvas, CellCentre(6, 4), Qt::LeftButton | Qt::MiddleButton);
    QCOMPARE(zarnit.Picture().GetPixel(6, 4), 1);
    // Right alone clears, even on the cell just set.
    MoveOver(canvas, CellCentre(6, 4), Qt::RightButton);
    QCOMPARE(zarnit.Picture().GetPixel(6, 4), 0);
    // Row (400 − 25) / 10 = 37 lies below row 31, so the status keeps the last cell inside the
    // grid.
    MoveOver(canvas, QPoint(400, 400), Qt::LeftButton);
    QCOMPARE(StatusText(zarnit), QStringLiteral("(6|4)"));
}

void EditingTest::clearKeepsTheWidth()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(100);
    // BitBtn3 sets every cell: 100 columns × 32 rows = 3200.
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QCOMPARE(CountSet(zarnit.Picture()), 3200);
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(zarnit.Picture().Width(), 100);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // The memo has one line per column with no newline after the last, so 100 columns give 99.
    QCOMPARE(zarnit.MemoText().count(QLatin1Char('\n')), 99);
}

void EditingTest::shiftUpLosesTheTopRow()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 0), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 5), Qt::LeftButton);
    // The shift moves by one row here: the cell in row 0 leaves the picture and (2,5) becomes
    // (2,4).
    zarnit.Find<QAbstractButton>("SpeedButton1")->click();
    QCOMPARE(CountSet(zarnit.Picture()), 1);
    QCOMPARE(zarnit.Picture().GetPixel(2, 4), 1);
    // Shifting back down fills row 0 with clear cells: the lost cell does not return, and only
    // (2,5) is set again.
    zarnit.Find<QAbstractButton>("SpeedButton3")->click();
    QCOMPARE(CountSet(zarnit.Picture()), 1);
    QCOMPARE(zarnit.Picture().GetPixel(2, 5), 1);
    QCOMPARE(zarnit.Picture().GetPixel(2, 0), 0);
}

void EditingTest::shiftFurtherThanTheWidthClears()
{
    RunningZarnit zarnit;
    // Width 2 with a step of 20 moves every set cell past the edge, yet the width stays 2.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(2);
    zarnit.Find<QSpinBox>("SpinEdit2")->setValue(20);
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    zarnit.Find<QAbstractButton>("SpeedButton2")->click();
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(zarnit.Picture().Width(), 2);
}

void EditingTest::shiftPadDirections_data()
{
    // The tag names the button; from (10,10) with step 3, buttons 1 to 4 move up, left, down and
    // right, and 5 to 8 move up-left, up-right, down-right and down-left.
    QTest::addColumn<QPoint>("landsAt");
    QTest::newRow("SpeedButton1") << QPoint(10, 7);
    QTest::newRow("SpeedButton2") << QPoint(7, 10);
    QTest::newRow("SpeedButton3") << QPoint(10, 13);
    QTest::newRow("SpeedButton4") << QPoint(13, 10);
    QTest::newRow("SpeedButton5") << QPoint(7, 7);
    QTest::newRow("SpeedButton6") << QPoint(13, 7);
    QTest::newRow("SpeedButton7") << QPoint(13, 13);
    QTest::newRow("SpeedButton8") << QPoint(7, 13);
}

void EditingTest::shiftPadDirections()
{
    QFETCH(QPoint, landsAt);
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(10, 10), Qt::LeftButton);
    zarnit.Find<QSpinBox>("SpinEdit2")->setValue(3);
    QSignalSpy updates(&zarnit.Form1(), &TForm1::DataUpdated);
    // currentDataTag is the button's object name, so each row clicks its own button.
    QTest::mouseClick(zarnit.Find<QAbstractButton>(QTest::currentDataTag()), Qt::LeftButton);
    QCOMPARE(zarnit.Picture().GetPixel(landsAt.x(), landsAt.y()), 1);
    QCOMPARE(CountSet(zarnit.Picture()), 1);
    // The canvas must be repainted: set cells are drawn in qRgb(128, 0, 128) and the old place
    // turns white.
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(landsAt.x(), landsAt.y())), qRgb(128, 0, 128));
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(10, 10)), qRgb(255, 255, 255));
    // A diagonal shift is still a single change, so a single update.
    QCOMPARE(updates.count(), 1);
}

void EditingTest::widthRules()
{
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    // Each step sets a width and pins the scroll bar's enabled state and maximum; a disabled bar
    // may keep the maximum of an earlier width, as 2 after 1000 keeps 933, but its value must be
    // 0.
    const struct {
        int width;
        bool enabled;
        int maximum;
    } steps[] = {{66, false, 100}, {70, true, 3}, {68, false, 1}, {1000, true, 933}, {2, false, 933}};
    for (const auto &step : steps) {
        width->setValue(step.width);
        QCOMPARE(zarnit.Picture().Width(), step.width);
        QCOMPARE(scrollBar->isEnabled(), step.enabled);
        QCOMPARE(scrollBar->maximum(), step.maximum);
        if (!step.enabled)
            QCOMPARE(scrollBar->value(), 0);
        // The memo follows every width change at once, one line per column.
        QCOMPARE(zarnit.MemoText().count(QLatin1Char('\n')), step.width - 1);
    }
    // Scrolled far right, a width too small to scroll must put the bar back to 0 and disable it.
    width->setValue(500);
    scrollBar->setValue(400);
    width->setValue(68);
    QCOMPARE(scrollBar->value(), 0);
    QVERIFY(!scrollBar->isEnabled());
}

void EditingTest::loweredMaximumMovesThePositionAndRepaints()
{
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    width->setValue(100);
    scrollBar->setValue(33);
    // Column 33 is set while it is the first column shown.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(33, 0, 33), Qt::LeftButton);
    QCOMPARE(zarnit.Picture().GetPixel(33, 0), 1);
    // The spin box steps by two, from 100 to 98, so the maximum drops to 31 and pulls the value
    // down from 33 with it.
    QTest::keyClick(width, Qt::Key_Down);
    QCOMPARE(width->value(), 98);
    QCOMPARE(scrollBar->maximum(), 31);
    QCOMPARE(scrollBar->value(), 31);
    // Column 33 now stands two columns right of the first visible one.
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(33, 0, 31)), qRgb(128, 0, 128));
    // Column 31 is now the first column shown and is clear; a canvas left unpainted after the move
    // would still show the set column 33 in that place.
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(31, 0, 31)), qRgb(255, 255, 255));
}

void EditingTest::shrinkThenGrowGivesClearColumns()
{
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    // Every cell is set before shrinking.
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    // Shrinking drops columns 20 to 31; growing back must add them clear and must not bring back
    // their old cells.
    width->setValue(20);
    width->setValue(32);
    for (int x = 0; x < 32; ++x)
        QCOMPARE(zarnit.Picture().GetPixel(x, 7), x < 20 ? 1 : 0);
    // The canvas agrees with the picture on a regrown column.
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(25, 7)), qRgb(255, 255, 255));
}

void EditingTest::exitQuestion_data()
{
    // Answers are kept as int and turned back into a StandardButton when clicked; NoButton means
    // that the box is closed without any button.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    // Only Ja ends the program; Nein and Abbrechen both keep it running.
    QTest::newRow("Ja") << int(QMessageBox::Yes) << true;
    QTest::newRow("Nein") << int(QMessageBox::No) << false;
    QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false;
    QTest::newRow("closed box") << int(QMessageBox::NoButton) << false;
}

void EditingTest::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    RunningZarnit zarnit;
    QStringList seen;
    // The callback records the box's title, text and icon and the texts of its three buttons
    // before it gives the row's answer.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        seen << box->windowTitle() << box->text() << QString::number(box->icon());
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            seen << box->button(button)->text();
        if (answer == QMessageBox::NoButton)
            box->close();
        else
            box->button(QMessageBox::StandardButton(answer))->click();
    });
    // The question comes from the Beenden1 menu action.
    zarnit.Form1().findChild<QAction *>(QStringLiteral("Beenden1"))->trigger();
    QCOMPARE(seen, (QStringList{QStringLiteral("Bestätigung"), QStringLiteral("Wollen Sie wirklich beenden?"),
                                QString::number(QMessageBox::Question), QStringLiteral("&Ja"),
                                QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    // Ending shows as the main window no longer visible, which happens only on Ja.
    QCOMPARE(zarnit.Form1().isVisible(), !ends);
    // Whatever the answer, the quit attributes must still leave the main window as the only one
    // that ends the program.
    ExpectOnlyTheMainWindowEndsTheProgram(zarnit);
}

void EditingTest::closeButtonEndsWithoutAsking()
{
    RunningZarnit zarnit;
    bool asked = false;
    // The callback only notes that some modal appeared and closes it, so a question could not
    // block the test.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        asked = true;
        modal->close();
    });
    // A question would be asked within close().
    QVERIFY(zarnit.Form1().close());
    // With nothing drawn, closing by the window's button must end without any question.
    QVERIFY(!asked);
    QVERIFY(!zarnit.Form1().isVisible());
    ExpectOnlyTheMainWindowEndsTheProgram(zarnit);
}

QTEST_MAIN(EditingTest)
#include "test_editing.moc"
