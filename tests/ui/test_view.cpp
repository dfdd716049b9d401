// Tests of what shows where a pixel goes: the third status panel, the lit output line, the column
// marked from a click into the output, and the LED preview.
#include "ZarnitTestSupport.h"

#include "widgets/DataTextView.h"
#include "widgets/LedPanel.h"
#include "windows/LedPreview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QtTest>

namespace {

QString Place(RunningZarnit &zarnit) { return zarnit.Find<QLabel>("StatusPanel2")->text(); }

DataTextView *Memo(RunningZarnit &zarnit) { return zarnit.Find<DataTextView>("Memo1"); }

// The line (counted from 0) the output box lights up, or -1; -2 when the line it names is not painted
// pale.
int LitLine(RunningZarnit &zarnit)
{
    DataTextView *memo = Memo(zarnit);
    const int line = memo->MarkedLine();
    if (line < 0)
        return -1;
    const QRect shown = memo->LineRect(line);
    if (shown.isEmpty())
        return -2;
    const QColor colour = memo->viewport()->grab(shown).toImage().pixelColor(1, shown.height() / 2);
    return colour != QColor(Qt::white) && colour.lightness() > 200 ? line : -2;
}

// Whether the line (counted from 0) lies wholly inside the visible part of the output box.
bool LineInView(RunningZarnit &zarnit, int line)
{
    const QRect shown = Memo(zarnit)->LineRect(line);
    return !shown.isEmpty() && shown.bottom() < Memo(zarnit)->viewport()->height();
}

void Hover(RunningZarnit &zarnit, int column, int row, int firstVisible = 0)
{
    MoveOver(zarnit.CanvasWidget(), CellCentre(column, row, firstVisible), Qt::NoButton);
}

// Clicks into the line (counted from 0) of the output box.
void ClickLine(RunningZarnit &zarnit, int line)
{
    DataTextView *memo = Memo(zarnit);
    memo->verticalScrollBar()->setValue(line);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->LineRect(line).center());
}

QImage PanelShot(LedPanel &panel) { return panel.grab().toImage(); }

// A lit LED shines in its colour; an unlit one is a dim shade of it.
bool Lit(const QImage &shot, QPoint centre)
{
    const QRgb pixel = shot.pixel(centre);
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 150;
}

} // namespace

class ViewTest : public QObject {
    Q_OBJECT

private slots:
    void thirdPanelTellsWhereTheCellIsWritten();
    void hoveredLineLightsUp();
    void markFollowsScrollingAndWidth();
    void clickInALineMarksItsColumn();
    void ledPreviewShowsThePicture();
    void bannerRunsOneLedAStep();
    void bannerRestsWhileTheWindowIsHidden();
};

void ViewTest::thirdPanelTellsWhereTheCellIsWritten()
{
    RunningZarnit zarnit;
    Hover(zarnit, 3, 5);
    // Width 32: column 3 is the 29th line from the top, row 5 the 6th digit of byte 1.
    QCOMPARE(Place(zarnit), QStringLiteral("Zeile 29, Byte 1, Stelle 6"));
    QCOMPARE(zarnit.Find<QLabel>("StatusPanel0")->text(), QStringLiteral("(3|5)"));
    QVERIFY(zarnit.Find<QLabel>("StatusPanel1")->text().isEmpty());
    // The options move it at once, without the pointer moving.
    zarnit.Find<QAbstractButton>("CheckBox4")->click();
    QCOMPARE(Place(zarnit), QStringLiteral("Zeile 4, Byte 1, Stelle 6"));
    zarnit.Find<QAbstractButton>("CheckBox1")->click();
    zarnit.Find<QAbstractButton>("CheckBox3")->click();
    // Mirrored, row 5 is the 27th visit: byte 4, its third bit, written sixth when bits are mirrored.
    QCOMPARE(Place(zarnit), QStringLiteral("Zeile 4, Byte 4, Stelle 6"));
    // Trimming leaves the empty column out.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(10, 0), Qt::LeftButton);
    zarnit.Find<QAbstractButton>("CheckBox2")->click();
    Hover(zarnit, 3, 5);
    QCOMPARE(Place(zarnit), QStringLiteral("weggekürzt"));
    QCOMPARE(LitLine(zarnit), -1);
    Hover(zarnit, 10, 0);
    QCOMPARE(Place(zarnit), QStringLiteral("Zeile 1, Byte 4, Stelle 1"));
    // Off the grid the panel empties; the position panel keeps its last text.
    MoveOver(zarnit.CanvasWidget(), QPoint(100, 400), Qt::NoButton);
    QVERIFY(Place(zarnit).isEmpty());
    QCOMPARE(zarnit.Find<QLabel>("StatusPanel0")->text(), QStringLiteral("(10|0)"));
}

void ViewTest::hoveredLineLightsUp()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(1000);
    DataTextView *memo = Memo(zarnit);
    // The user's own selection and cursor stay as they are.
    memo->SetCursor({0, 0});
    memo->SetCursor({0, 20}, true);
    QCOMPARE(LitLine(zarnit), -1);

    // Column 5 is line 994 of 1000: out of view, so the box scrolls to it.
    Hover(zarnit, 5, 2);
    QCOMPARE(LitLine(zarnit), 994);
    QVERIFY(LineInView(zarnit, 994));
    QCOMPARE(memo->Anchor(), DataTextView::Place({0, 0}));
    QCOMPARE(memo->Cursor(), DataTextView::Place({0, 20}));
    // A line in view is lit where it stands: nothing scrolls.
    const int scrolled = memo->verticalScrollBar()->value();
    Hover(zarnit, 7, 2);
    QCOMPARE(LitLine(zarnit), 992);
    QCOMPARE(memo->verticalScrollBar()->value(), scrolled);
    // Drawing keeps the light on the drawn line, and the text is the picture's.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(7, 2), Qt::LeftButton);
    QCOMPARE(LitLine(zarnit), 992);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // Leaving the grid puts the light out.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(zarnit.CanvasWidget(), &leave);
    QCOMPARE(LitLine(zarnit), -1);
    Hover(zarnit, 7, 2);
    MoveOver(zarnit.CanvasWidget(), QPoint(300, 350), Qt::NoButton); // below the grid
    QCOMPARE(LitLine(zarnit), -1);
}

void ViewTest::markFollowsScrollingAndWidth()
{
    RunningZarnit zarnit;
    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    width->setValue(200);
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    scrollBar->setValue(100);
    Hover(zarnit, 110, 4, 100);
    QCOMPARE(Place(zarnit), QStringLiteral("Zeile 90, Byte 1, Stelle 5"));
    QCOMPARE(LitLine(zarnit), 89);
    // Narrower: the same cell is written in another line.
    QTest::keyClick(width, Qt::Key_Down);
    Hover(zarnit, 110, 4, scrollBar->value());
    QCOMPARE(LitLine(zarnit), 197 - 110);
    QVERIFY(LineInView(zarnit, 197 - 110));
}

void ViewTest::clickInALineMarksItsColumn()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(300);
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    QCOMPARE(scrollBar->value(), 0);
    // Line 10 (counted from 0) holds column 289: out of view, so the grid scrolls to it.
    ClickLine(zarnit, 10);
    const int first = scrollBar->value();
    QVERIFY(first <= 289 && 289 < first + GridGeometry::ColumnsInView);
    const QRect mark = zarnit.Form1().Canvas().ColumnMark();
    QVERIFY(!mark.isEmpty());
    QVERIFY(mark.contains(CellCentre(289, 0, first)) && mark.contains(CellCentre(289, 31, first)));
    QVERIFY(!mark.contains(CellCentre(288, 0, first)) && !mark.contains(CellCentre(290, 0, first)));
    // The mark is drawn over the canvas: its image is the grid's own.
    QVERIFY(zarnit.Canvas() == FreshCanvas(zarnit));
    // With column order, line 10 holds column 10.
    zarnit.Find<QAbstractButton>("CheckBox4")->click();
    ClickLine(zarnit, 10);
    QVERIFY(zarnit.Form1().Canvas().ColumnMark().contains(CellCentre(10, 5, scrollBar->value())));
    // The next hover over the grid takes it away, and so does the next change.
    Hover(zarnit, 12, 3, scrollBar->value());
    QVERIFY(zarnit.Form1().Canvas().ColumnMark().isEmpty());
    ClickLine(zarnit, 3);
    QVERIFY(!zarnit.Form1().Canvas().ColumnMark().isEmpty());
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QVERIFY(zarnit.Form1().Canvas().ColumnMark().isEmpty());
}

void ViewTest::ledPreviewShowsThePicture()
{
    RunningZarnit zarnit;
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
    LedPreview *preview = &zarnit.Form1().LedPreviewWindow();
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("LED-Vorschau"));
    LedPanel &panel = preview->Panel();
    QCOMPARE(panel.Columns(), 64);
    QStringList colours;
    auto *colour = preview->findChild<QComboBox *>(QStringLiteral("Colour"));
    for (int i = 0; i < colour->count(); ++i)
        colours << colour->itemText(i);
    QCOMPARE(colours, (QStringList{"Rot", "Grün", "Blau", "Gelb", "Weiß"}));

    // Drawn cells light their LEDs at once; the others stay dark.
    for (const QPoint &cell : {QPoint(0, 0), QPoint(5, 17), QPoint(31, 31)})
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(cell.x(), cell.y()), Qt::LeftButton);
    QImage shot = PanelShot(panel);
    for (int column = 0; column < 64; ++column)
        for (int row = 0; row < 32; ++row) {
            const bool set = column < 32 && zarnit.Picture().GetPixel(column, row);
            QVERIFY2(Lit(shot, panel.LedCentre(column, row)) == set,
                     qPrintable(QStringLiteral("LED %1,%2").arg(column).arg(row)));
        }
    // The options change the bytes, not the picture the LEDs show.
    zarnit.Find<QAbstractButton>("CheckBox1")->click();
    QVERIFY(Lit(PanelShot(panel), panel.LedCentre(0, 0)));

    // Green LEDs, and round ones whatever the window's shape.
    colour->setCurrentIndex(1);
    shot = PanelShot(panel);
    const QRgb green = shot.pixel(panel.LedCentre(5, 17));
    QVERIFY(qGreen(green) > 150 && qRed(green) < 120);
    for (const QSize size : {QSize(900, 200), QSize(400, 600)}) {
        preview->resize(size);
        // No smaller than its controls allow.
        QTRY_COMPARE(preview->size(), size.expandedTo(preview->minimumSizeHint()));
        preview->layout()->activate();
        const QPoint across = panel.LedCentre(1, 0) - panel.LedCentre(0, 0);
        const QPoint down = panel.LedCentre(0, 1) - panel.LedCentre(0, 0);
        QCOMPARE(across.x(), down.y());
        QVERIFY(panel.LedCentre(63, 31).x() < panel.width() && panel.LedCentre(63, 31).y() < panel.height());
    }
    // Fewer columns show fewer LEDs; the standing panel starts at the grid's first visible column.
    preview->findChild<QSpinBox *>(QStringLiteral("Columns"))->setValue(8);
    QCOMPARE(panel.Columns(), 8);
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(100);
    zarnit.Find<QScrollBar>("ScrollBar1")->setValue(5);
    QVERIFY(Lit(PanelShot(panel), panel.LedCentre(0, 17)));
}

void ViewTest::bannerRunsOneLedAStep()
{
    RunningZarnit zarnit;
    for (int column = 0; column < 32; column += 3)
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(column, column % 32), Qt::LeftButton);
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
    LedPreview *preview = &zarnit.Form1().LedPreviewWindow();
    LedPanel &panel = preview->Panel();
    preview->findChild<QSpinBox *>(QStringLiteral("Columns"))->setValue(40);
    preview->findChild<QAbstractButton *>(QStringLiteral("Running"))->click();
    QVERIFY(preview->findChild<QAbstractButton *>(QStringLiteral("StartStop"))->isEnabled());
    // The strip comes in from the right: after 10 steps, picture column c stands at LED 30 + c.
    for (int step = 0; step < 10; ++step)
        panel.Step();
    QImage before = PanelShot(panel);
    for (int column = 0; column < 40; ++column)
        for (int row = 0; row < 32; ++row) {
            const int source = column - 30;
            const bool set = source >= 0 && zarnit.Picture().GetPixel(source, row);
            QCOMPARE(Lit(before, panel.LedCentre(column, row)), set);
        }
    // One step moves everything one LED to the left.
    panel.Step();
    const QImage after = PanelShot(panel);
    for (int column = 0; column < 39; ++column)
        for (int row = 0; row < 32; ++row)
            QCOMPARE(Lit(after, panel.LedCentre(column, row)), Lit(before, panel.LedCentre(column + 1, row)));
    // It comes round: once through the picture and the panel, it is back where it began.
    for (int step = 0; step < 32 + 40 - 1; ++step)
        panel.Step();
    QVERIFY(PanelShot(panel) == before);
}

void ViewTest::bannerRestsWhileTheWindowIsHidden()
{
    RunningZarnit zarnit;
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
    LedPreview &preview = zarnit.Form1().LedPreviewWindow();
    auto *startStop = preview.findChild<QAbstractButton *>(QStringLiteral("StartStop"));
    preview.findChild<QAbstractButton *>(QStringLiteral("Running"))->click();
    startStop->click();
    QVERIFY(preview.IsBannerMoving());
    // Closed or hidden, nobody sees it: its timer stops, and runs on when the window is back.
    preview.close();
    QVERIFY(!preview.IsBannerMoving());
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
    QVERIFY(preview.IsBannerMoving());
    QCOMPARE(startStop->text(), QStringLiteral("S&topp"));
    // Stopped by the user, it stays stopped.
    startStop->click();
    preview.hide();
    preview.show();
    QVERIFY(!preview.IsBannerMoving());
}

QTEST_MAIN(ViewTest)
#include "test_view.moc"
