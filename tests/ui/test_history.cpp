// Tests of undo and redo through the real main window: every kind of change is one step that goes
// back and forth exactly, what is no step, the captions, the limit and what a step keeps.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "document/PictureDocument.h"
#include "windows/FileActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Finds a menu action of the main window by its object name.
QAction *Item(RunningZarnit &zarnit, const char *name)
{
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

// The document's undo and redo history, read directly so the tests can count and size the steps.
const StepHistory &Stack(RunningZarnit &zarnit) { return zarnit.Form1().Document().History(); }

// Everything that shows the picture shows this state: the cells, the width box, the scroll bar,
// the text and the canvas.
QString Shown(RunningZarnit &zarnit, const std::string &cells)
{
    const TBitImage &picture = zarnit.Picture();
    if (RowsOf(picture) != cells)
        return QStringLiteral("the cells differ");
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    if (width->value() != picture.Width())
        return QStringLiteral("the width box shows %1 for %2 columns")
            .arg(width->value())
            .arg(picture.Width());
    const int scrolledInView = GridGeometry::ColumnsInView - 1;
    // The bar must be enabled exactly when the width exceeds ColumnsInView. Above ColumnsInView -
    // 1 columns, its maximum must be the width minus that many columns.
    if (scrollBar->isEnabled() != (picture.Width() > GridGeometry::ColumnsInView) ||
        (picture.Width() > scrolledInView && scrollBar->maximum() != picture.Width() - scrolledInView))
        return QStringLiteral("the scroll bar does not fit %1 columns").arg(picture.Width());
    if (zarnit.MemoText() != zarnit.ExpectedMemoText())
        return QStringLiteral("the text is not the picture's");
    if (zarnit.Canvas() != FreshCanvas(zarnit))
        return QStringLiteral("the grid is not the picture's");
    return {};
}

// A picture 40 columns wide with a pattern in it, as the start of each case.
void StartPicture(RunningZarnit &zarnit)
{
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(40);
    // 7 and 32 share no factor, and 34 and 32 only repeat together after 544 clicks. So the 40
    // left clicks set 40 distinct cells, each one a change; i = 35, for example, gives cell (1,
    // 21).
    for (int i = 0; i < 40; ++i)
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(i % 34, (i * 7) % 32), Qt::LeftButton);
}

// Presses on the first cell, moves over every listed cell with the button held (the first one
// too), and releases on the last, making one stroke.
void Drag(RunningZarnit &zarnit, const QList<QPoint> &cells, Qt::MouseButton button)
{
    QWidget *canvas = zarnit.CanvasWidget();
    QTest::mousePress(canvas, button, {}, CellCentre(cells.first().x(), cells.first().y()));
    for (const QPoint &cell : cells)
        MoveOver(canvas, CellCentre(cell.x(), cell.y()), button);
    QTest::mouseRelease(canvas, button, {}, CellCentre(cells.last().x(), cells.last().y()));
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsOneStepBackAndForth();
    void whatIsNoStep();
    void captionsNameTheStep();
    void shortcuts();
    void undoInTheMiddleOfAStrokeUndoesIt();
    void stepsKeepOnlyWhatTheyNeed();
    void atMostAThousandSteps();
    void droppedStepsAreToldAfterTheStepsOwnNotice();
};

void HistoryTest::everyChangeIsOneStepBackAndForth()
{
    QTemporaryDir folder;
    // The file is 50 columns wide, wider than the 40 of StartPicture, and has one black pixel, so
    // opening it changes both the width and the cells.
    QImage image(50, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(45, 3, Qt::black);
    const QString file = folder.filePath(QStringLiteral("bild.png"));
    QVERIFY(image.save(file));

    // Each case pairs the caption the undo item must show with the action that makes the step.
    const struct {
        const char *step;
        std::function<void(RunningZarnit &)> act;
    } cases[] = {
        {"Zeichnen",
         [](RunningZarnit &z) {
             Drag(z, {{1, 1}, {2, 1}, {3, 2}}, Qt::LeftButton);
         }},
        {"Zeichnen",
         [](RunningZarnit &z) { ReleaseOn(z.CanvasWidget(), CellCentre(38, 31), Qt::LeftButton); }},
        {"Zeichnen",
         [](RunningZarnit &z) {
             Drag(z, {{0, 0}, {7, 7}, {14, 14}}, Qt::RightButton);
         }},
        {"Löschen", [](RunningZarnit &z) { z.Find<QAbstractButton>("BitBtn2")->click(); }},
        {"Invertieren", [](RunningZarnit &z) { z.Find<QAbstractButton>("BitBtn3")->click(); }},
        {"Verschieben", [](RunningZarnit &z) { z.Find<QAbstractButton>("SpeedButton7")->click(); }},
        {"Verschieben",
         [](RunningZarnit &z) {
             z.Find<QSpinBox>("SpinEdit2")->setValue(20);
             z.Find<QAbstractButton>("SpeedButton2")->click();
         }},
        {"Breite ändern",
         [](RunningZarnit &z) { QTest::keyClick(z.Find<QSpinBox>("SpinEdit1"), Qt::Key_Down); }},
        {"Breite ändern", [](RunningZarnit &z) { z.Find<QSpinBox>("SpinEdit1")->setValue(2); }},
        {"Breite ändern", [](RunningZarnit &z) { z.Find<QSpinBox>("SpinEdit1")->setValue(1000); }},
        {"Aus Zwischenablage holen",
         [](RunningZarnit &z) {
             // An 8 x 8 white image with one black pixel, put on the clipboard for BitBtn1 to take
             // in.
             QImage drawing(8, 8, QImage::Format_RGB32);
             drawing.fill(Qt::white);
             drawing.setPixelColor(2, 2, Qt::black);
             QGuiApplication::clipboard()->setImage(drawing);
             z.Find<QAbstractButton>("BitBtn1")->click();
         }},
        {"Öffnen", [file](RunningZarnit &z) { QVERIFY(z.Form1().Files().Open(file)); }},
        {"Data-Zeilen einfügen",
         [](RunningZarnit &z) {
             QGuiApplication::clipboard()->setText(
                 QStringLiteral("Data 1,2,3,4\r\nData 255,0,0,0\r\nData 0,0,0,1"));
             Item(z, "DataZeilenEinfuegen1")->trigger();
         }},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh window and the same start picture, so no case depends on
        // another's history.
        RunningZarnit zarnit;
        StartPicture(zarnit);
        const std::string before = RowsOf(zarnit.Picture());
        const int steps = Stack(zarnit).Count();
        c.act(zarnit);
        const std::string after = RowsOf(zarnit.Picture());
        QVERIFY2(after != before, c.step);
        // Exactly one step is added, not zero and not several for one action.
        QCOMPARE(Stack(zarnit).Count(), steps + 1);
        QCOMPARE(Item(zarnit, "Rueckgaengig1")->text(),
                 QStringLiteral("Rückgängig: ") + QString::fromUtf8(c.step));

        Item(zarnit, "Rueckgaengig1")->trigger();
        // Undo must restore not only the cells but the width box, the scroll bar, the text and the
        // canvas.
        const QString undone = Shown(zarnit, before);
        QVERIFY2(undone.isEmpty(),
                 qPrintable(QString::fromUtf8(c.step) + QStringLiteral(" undone: ") + undone));
        Item(zarnit, "Wiederherstellen1")->trigger();
        const QString redone = Shown(zarnit, after);
        QVERIFY2(redone.isEmpty(),
                 qPrintable(QString::fromUtf8(c.step) + QStringLiteral(" redone: ") + redone));
    }
}

void HistoryTest::whatIsNoStep()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(4, 4), Qt::LeftButton);
    const int steps = Stack(zarnit).Count();
    // Strokes that change nothing: erasing clear cells, drawing over set ones, hovering, clicking
    // beside the grid.
    Drag(zarnit, {{1, 1}, {2, 2}}, Qt::RightButton);
    // Drawing over the cell set above changes nothing, so no step may be made.
    Drag(zarnit, {{4, 4}}, Qt::LeftButton);
    MoveOver(zarnit.CanvasWidget(), CellCentre(9, 9), Qt::NoButton);
    // y = 500 is below the grid's bottom line, so this click hits no cell.
    ReleaseOn(zarnit.CanvasWidget(), QPoint(500, 500), Qt::LeftButton);
    // View state: the options and the scroll position.
    zarnit.Find<QAbstractButton>("CheckBox1")->click();
    zarnit.Find<QAbstractButton>("CheckBox4")->click();
    QCOMPARE(Stack(zarnit).Count(), steps);
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(200);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(50);
    // The width change is one step; moving the scroll bar afterwards adds none.
    QCOMPARE(Stack(zarnit).Count(), steps + 1);
    // Undoing the width keeps the option boxes as they are.
    Item(zarnit, "Rueckgaengig1")->trigger();
    QVERIFY(zarnit.Find<QAbstractButton>("CheckBox1")->isChecked());
    QCOMPARE(zarnit.Picture().Width(), 32);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void HistoryTest::captionsNameTheStep()
{
    RunningZarnit zarnit;
    QAction *undo = Item(zarnit, "Rueckgaengig1");
    QAction *redo = Item(zarnit, "Wiederherstellen1");
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig"));
    QCOMPARE(redo->text(), QStringLiteral("Wiederherstellen"));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // BitBtn3 inverts, which names its step "Invertieren".
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig: Invertieren"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    undo->trigger();
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig"));
    QCOMPARE(redo->text(), QStringLiteral("Wiederherstellen: Invertieren"));
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    // A new step drops what could have been redone.
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig: Löschen"));
    QVERIFY(!redo->isEnabled());
}

void HistoryTest::shortcuts()
{
    RunningZarnit zarnit;
    TForm1 &form = zarnit.Form1();
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(5, 6), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // Ctrl+Y redoes the step just undone.
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(zarnit.Picture().GetPixel(5, 6), 1);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z also redoes: the cell undone by the previous Ctrl+Z is set again.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(zarnit.Picture().GetPixel(5, 6), 1);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void HistoryTest::undoInTheMiddleOfAStrokeUndoesIt()
{
    RunningZarnit zarnit;
    QWidget *canvas = zarnit.CanvasWidget();
    QAction *undo = Item(zarnit, "Rueckgaengig1");
    QAction *redo = Item(zarnit, "Wiederherstellen1");
    QTest::mousePress(canvas, Qt::LeftButton, {}, CellCentre(1, 1));
    // Moving over the press cell draws the stroke's first cell; from then on the stroke is a step.
    MoveOver(canvas, CellCentre(1, 1), Qt::LeftButton);
    // The stroke can be undone from its first cell on, before the button is released.
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig: Zeichnen"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    MoveOver(canvas, CellCentre(2, 1), Qt::LeftButton);
    QCOMPARE(CountSet(zarnit.Picture()), 2);
    QTest::keyClick(&zarnit.Form1(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    // Count still includes the undone step, which is now on the redo side.
    QCOMPARE(Stack(zarnit).Count(), 1);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig"));
    QCOMPARE(redo->text(), QStringLiteral("Wiederherstellen: Zeichnen"));
    // Drawing on after the undo is a new stroke, which drops the undone one.
    MoveOver(canvas, CellCentre(3, 1), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, CellCentre(3, 1));
    QCOMPARE(CountSet(zarnit.Picture()), 1);
    QCOMPARE(Stack(zarnit).Count(), 1);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    undo->trigger();
    QCOMPARE(CountSet(zarnit.Picture()), 0);
}

void HistoryTest::stepsKeepOnlyWhatTheyNeed()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(1000);
    // The bytes stored by the newest step, the one just below the history's index.
    const auto lastKept = [&] { return Stack(zarnit).KeptBytesOf(Stack(zarnit).Index() - 1); };
    QCOMPARE(lastKept(), std::size_t(0)); // growing: the new columns are clear
    Drag(zarnit, {{1, 1}, {2, 1}, {3, 1}}, Qt::LeftButton);
    // The stroke touches three columns, and each column costs 4 bytes. The clear of 998 columns
    // below keeps 998 * 4 bytes in the same way.
    QCOMPARE(lastKept(), std::size_t(3 * 4));
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    // Inverting again undoes an invert, so the step needs to keep no cells.
    QCOMPARE(lastKept(), std::size_t(0));
    QTest::keyClick(zarnit.Find<QSpinBox>("SpinEdit1"), Qt::Key_Down);
    QCOMPARE(lastKept(), std::size_t(2 * 4)); // the two columns cut off
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(lastKept(), std::size_t(998 * 4));
    QGuiApplication::clipboard()->setText(QStringLiteral("Data 1,2,3,4"));
    Item(zarnit, "DataZeilenEinfuegen1")->trigger();
    // Before and after, each picture with its duration.
    QCOMPARE(lastKept(), std::size_t(998 * 4 + 4 + 2 * 4 + 4));
}

void HistoryTest::atMostAThousandSteps()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(0, 0), Qt::LeftButton);
    // Together with the drawn cell this makes 1002 steps, more than the history keeps, so the
    // oldest steps are dropped.
    for (int i = 0; i < 1001; ++i)
        zarnit.Find<QAbstractButton>("BitBtn3")->click();
    // The history holds exactly its limit after the overflow.
    QCOMPARE(Stack(zarnit).Count(), PictureDocument::MostSteps);
    while (Stack(zarnit).CanUndo())
        Item(zarnit, "Rueckgaengig1")->trigger();
    // The drawn cell and the first invert are gone from the history; 1000 inverts undone leave
    // the picture as it was after that first invert.
    QCOMPARE(CountSet(zarnit.Picture()), 32 * 32 - 1);
    QCOMPARE(zarnit.Picture().GetPixel(0, 0), 0);
}

// The history drops its oldest steps while a step is made; what that step says of itself (here
// the height's notice) must not hide it.
void HistoryTest::droppedStepsAreToldAfterTheStepsOwnNotice()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(0, 20), Qt::LeftButton);
    auto *panel = zarnit.Find<QLabel>("NoticePanel");
    // The next FramesChanged emits OldStepsDropped once, so the drop notice comes while the height
    // step is being made.
    connect(&zarnit.Form1().Document(), &PictureDocument::FramesChanged, &zarnit.Form1().Document(),
            &PictureDocument::OldStepsDropped, Qt::SingleShotConnection);
    // Home picks the first height entry, 8 rows per the expected notice. The cell set in row 20
    // lies below those rows and is removed.
    QTest::keyClick(zarnit.Find<QComboBox>("HeightBox"), Qt::Key_Home);
    // Both notices must end up in the panel: the drop notice must not hide the step's own height
    // notice.
    QTRY_VERIFY2(panel->text().contains(QStringLiteral("Ältere Schritte verworfen")),
                 qPrintable(panel->text()));
    QVERIFY2(panel->text().contains(QStringLiteral("Höhe 8: 1 gesetzte Zelle entfernt.")),
             qPrintable(panel->text()));
}

QTEST_MAIN(HistoryTest)
#include "test_history.moc"
