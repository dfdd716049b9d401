// Tests that the quick refresh shows exactly what the plain one does: the same canvas pixels as
// painting every column, and as one fresh paint onto a clear background, and the same output text
// as replacing it whole, after any change, undo and redo included.
#include "ZarnitTestSupport.h"

#include "widgets/DataTextView.h"

#include "TestSeed.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

namespace {

// One user action, done the same way on any running program.
using Action = std::function<void(RunningZarnit &)>;

Action RandomAction(QRandomGenerator &random, QString &description)
{
    const int kind = random.bounded(12);
    const QPoint pointer(random.bounded(0, 713), random.bounded(0, 360));
    const Qt::MouseButtons buttons[] = {Qt::NoButton, Qt::LeftButton, Qt::RightButton};
    const Qt::MouseButtons held = buttons[random.bounded(3)];
    const int value = random.bounded(0, 1001);
    const char *shiftButtons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                  "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8"};
    const char *shift = shiftButtons[random.bounded(8)];
    const char *optionBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    const char *option = optionBoxes[random.bounded(4)];
    switch (kind) {
    case 0:
    case 1:
    case 2:
        description = QStringLiteral("move %1,%2 buttons %3").arg(pointer.x()).arg(pointer.y()).arg(held);
        return [=](RunningZarnit &z) { MoveOver(z.CanvasWidget(), pointer, held); };
    case 3:
        description = QStringLiteral("width %1").arg(value);
        return [=](RunningZarnit &z) { z.Find<QSpinBox>("SpinEdit1")->setValue(value); };
    case 4:
        description = QStringLiteral("scroll %1").arg(value);
        return [=](RunningZarnit &z) { z.Find<QScrollBar>("ScrollBar1")->setValue(value); };
    case 5:
        description = QStringLiteral("shift %1 by %2").arg(QLatin1String(shift)).arg(value % 20 + 1);
        return [=](RunningZarnit &z) {
            z.Find<QSpinBox>("SpinEdit2")->setValue(value % 20 + 1);
            z.Find<QAbstractButton>(shift)->click();
        };
    case 6:
        description = QStringLiteral("toggle %1").arg(QLatin1String(option));
        return [=](RunningZarnit &z) { z.Find<QAbstractButton>(option)->click(); };
    case 7:
        description = QStringLiteral("invert");
        return [](RunningZarnit &z) { z.Find<QAbstractButton>("BitBtn3")->click(); };
    case 9: {
        // Steps near the width where scrolling starts, where views change most.
        const bool up = value % 2;
        description = QStringLiteral("width step %1").arg(up ? "up" : "down");
        return [=](RunningZarnit &z) {
            auto *box = z.Find<QSpinBox>("SpinEdit1");
            if (value % 3 == 0)
                box->setValue(64 + 2 * (value % 5));
            QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
        };
    }
    case 10:
        description = QStringLiteral("undo");
        return [](RunningZarnit &z) {
            z.Form1().findChild<QAction *>(QStringLiteral("Rueckgaengig1"))->trigger();
        };
    case 11:
        description = QStringLiteral("redo");
        return [](RunningZarnit &z) {
            z.Form1().findChild<QAction *>(QStringLiteral("Wiederherstellen1"))->trigger();
        };
    default:
        description = QStringLiteral("clear");
        return [](RunningZarnit &z) { z.Find<QAbstractButton>("BitBtn2")->click(); };
    }
}

} // namespace

class RefreshTest : public QObject {
    Q_OBJECT

private slots:
    void quickRefreshMatchesThePlainOne();
    void userEditsAreOverwritten();
    void memoKeepsItsScrollPosition();
    void aDrawnCellRepaintsOnlyItsLine();
};

void RefreshTest::quickRefreshMatchesThePlainOne()
{
    // A failure prints its seed; ZARNIT_TEST_SEED replays it.
    const quint32 seed = TestSeed();
    QRandomGenerator random(seed);
    RunningZarnit quick;
    RunningZarnit plain;
    plain.Form1().SetLiteralRefresh(true);
    QStringList done;
    for (int step = 0; step < 400; ++step) {
        QString description;
        const Action action = RandomAction(random, description);
        done << description;
        action(quick);
        action(plain);
        const QString context =
            QStringLiteral("seed %1, after: %2").arg(seed).arg(done.mid(done.size() - 8).join("; "));
        QVERIFY2(quick.Canvas() == plain.Canvas(), qPrintable(context));
        QVERIFY2(quick.Canvas() == FreshCanvas(quick), qPrintable(context));
        QVERIFY2(quick.MemoText() == plain.MemoText(), qPrintable(context));
        QVERIFY2(quick.MemoText() == quick.ExpectedMemoText(), qPrintable(context));
        // What the box paints, line by line on screen, is the text: no line kept from before.
        auto *box = quick.Find<DataTextView>("Memo1");
        const QStringList expected = quick.ExpectedMemoText().split(QLatin1Char('\n'));
        for (int line = box->verticalScrollBar()->value(); !box->LineRect(line).isEmpty(); ++line)
            QVERIFY2(box->PaintedText(line) == expected.value(line),
                     qPrintable(context + QStringLiteral(", line %1").arg(line)));
    }
}

void RefreshTest::userEditsAreOverwritten()
{
    RunningZarnit zarnit;
    auto *memo = zarnit.Find<DataTextView>("Memo1");
    const auto edits = std::vector<std::function<void()>>{
        [&] { QTest::keyClicks(memo, "x"); },
        [&] {
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
        },
        [&] {
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Return);
        },
        [&] {
            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
        },
    };
    int column = 0;
    for (const auto &edit : edits) {
        memo->setFocus();
        edit();
        QVERIFY(zarnit.MemoText() != zarnit.ExpectedMemoText());
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(column++, 3), Qt::LeftButton);
        QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    }
}

void RefreshTest::memoKeepsItsScrollPosition()
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(1000);
    QScrollBar *scrollBar = zarnit.Find<DataTextView>("Memo1")->verticalScrollBar();
    QVERIFY(scrollBar->maximum() > 500);
    scrollBar->setValue(500);
    // Changes made away from the grid (a pointer over a cell brings that cell's line into view).
    zarnit.Find<QAbstractButton>("SpeedButton3")->click();
    QCOMPARE(scrollBar->value(), 500);
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QCOMPARE(scrollBar->value(), 500);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

// A cell drawn changes one line of the output, and only that line is painted again: a box that
// paints all of its lines after every move makes drawing slow.
void RefreshTest::aDrawnCellRepaintsOnlyItsLine()
{
    struct PaintedAreas : QObject {
        QList<QRect> areas;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                areas << static_cast<QPaintEvent *>(event)->rect();
            return false;
        }
    };
    RunningZarnit zarnit;
    auto *memo = zarnit.Find<DataTextView>("Memo1");
    // The pointer stands on the cell first, so that its line is lit already.
    MoveOver(zarnit.CanvasWidget(), CellCentre(5, 7), Qt::NoButton);
    // Whatever waits to be painted is painted now, before the areas are watched.
    memo->window()->repaint();
    PaintedAreas painted;
    memo->viewport()->installEventFilter(&painted);
    MoveOver(zarnit.CanvasWidget(), CellCentre(5, 7), Qt::LeftButton);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QTRY_VERIFY(!painted.areas.isEmpty());
    const int line = memo->fontMetrics().lineSpacing();
    for (const QRect &area : painted.areas)
        QVERIFY2(area.height() <= 2 * line, qPrintable(QStringLiteral("painted %1 x %2, a line is %3 high")
                                                           .arg(area.width())
                                                           .arg(area.height())
                                                           .arg(line)));
}

QTEST_MAIN(RefreshTest)
#include "test_refresh.moc"
