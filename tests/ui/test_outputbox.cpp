// Tests of the output box, which makes only the lines on screen: its lines and copies against the whole
// text, wrapping as a plain text box wraps, typing kept until the next change, and the lit line and
// a click in a text of millions of lines.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "widgets/DataTextView.h"

#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

namespace {

DataTextView *Box(RunningZarnit &zarnit) { return zarnit.Find<DataTextView>("Memo1"); }

// Three frames of 40 columns, a few cells set in each.
void ThreeFrames(RunningZarnit &zarnit)
{
    Frames frames(3);
    for (int frame = 0; frame < 3; ++frame) {
        frames[static_cast<std::size_t>(frame)].picture.SetWidth(40);
        frames[static_cast<std::size_t>(frame)].picture.SetPixel(frame * 7, frame + 2, 1);
    }
    zarnit.Form1().Document().ReplaceFrames(frames, QStringLiteral("Muster"));
}

// The expected text's lines, joined by LF.
QStringList ExpectedLines(RunningZarnit &zarnit)
{
    return zarnit.ExpectedMemoText().split(QLatin1Char('\n'));
}

} // namespace

class OutputBoxTest : public QObject {
    Q_OBJECT

private slots:
    void aSelectionAcrossBlocksIsCopiedAsItWas_data();
    void aSelectionAcrossBlocksIsCopiedAsItWas();
    void linesWrapAsAPlainTextBoxWrapsThem();
    void typingHoldsUntilTheNextChange();
    void theLargestDocumentLightsAndClicksItsLines();
};

void OutputBoxTest::aSelectionAcrossBlocksIsCopiedAsItWas_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("BASIC") << QStringLiteral("BASIC binär (&B)");
    QTest::newRow("C") << QStringLiteral("C-Array");
    QTest::newRow("Python") << QStringLiteral("Python");
}

// From the middle of the first frame's block into the third frame's, by keys: the copy holds the
// text as it stood, even after the picture changed.
void OutputBoxTest::aSelectionAcrossBlocksIsCopiedAsItWas()
{
    QFETCH(QString, format);
    RunningZarnit zarnit;
    zarnit.Find<QComboBox>("FormatBox")->setCurrentText(format);
    ThreeFrames(zarnit);
    DataTextView *box = Box(zarnit);
    const FramesTextShape shape = zarnit.Form4().Shape();
    const int first = shape.FirstDataLineOfFrame(0) + 5;
    const int last = shape.FirstDataLineOfFrame(2) + 3;
    box->SetCursor({first, 7});
    box->SetCursor({last, 12}, true);
    QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->Cursor().line, last + 1);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = ExpectedLines(zarnit);
    QStringList expected = lines.mid(first, last + 2 - first);
    expected.first() = expected.first().mid(7);
    expected.last() = expected.last().left(box->Cursor().character);
    // What is copied is the text when it was copied, not when it is pasted.
    zarnit.Form1().Document().Invert();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(QLatin1Char('\n')));
    // Ctrl+A selects all, and the whole text comes out as the box shows it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), zarnit.ExpectedMemoText());
}

// Each line takes as many rows as a plain text box of the same font and width gives it: at the box's
// own width, and at one so narrow that every Data line wraps.
void OutputBoxTest::linesWrapAsAPlainTextBoxWrapsThem()
{
    RunningZarnit zarnit;
    zarnit.Find<QComboBox>("FormatBox")->setCurrentText(QStringLiteral("BASIC binär (&B)"));
    ThreeFrames(zarnit);
    DataTextView *box = Box(zarnit);
    const QStringList lines = ExpectedLines(zarnit);
    const int rowHeight = QFontMetrics(box->font()).lineSpacing();
    int wrapped = 0;
    for (const int width : {351, 180}) {
        box->resize(width, box->height());
        box->verticalScrollBar()->setValue(0);
        QPlainTextEdit plain;
        plain.setFont(box->font());
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.resize(width, box->height());
        plain.show();
        plain.setPlainText(lines.mid(0, 5).join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
        for (int line = 0; line < 5; ++line) {
            const QTextBlock block = plain.document()->findBlockByNumber(line);
            const QRect rect = box->LineRect(line);
            QVERIFY(!rect.isEmpty());
            const int rows = (rect.height() + rowHeight / 2) / rowHeight;
            QCOMPARE(rows, block.layout()->lineCount());
            wrapped += rows > 1;
        }
    }
    QVERIFY(wrapped >= 4);
}

// Typing, deleting and line breaks stay in the box, across scrolling and the lit line, until the
// document changes; undo in the box takes back the typing.
void OutputBoxTest::typingHoldsUntilTheNextChange()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    DataTextView *box = Box(zarnit);
    const QStringList lines = ExpectedLines(zarnit);
    box->setFocus();
    box->SetCursor({1, 0});
    QTest::keyClicks(box, QStringLiteral("' "));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Delete); // joins the next line
    QTest::keyClick(box, Qt::Key_Return);
    QStringList typed = lines;
    typed[1] = QStringLiteral("' ") + typed[1] + typed[2];
    typed.removeAt(2);
    typed[1].insert(typed[1].size() - lines[2].size(), QLatin1Char('\n'));
    QCOMPARE(zarnit.MemoText(), typed.join(QLatin1Char('\n')));
    // Scrolling and the lit line of a hovered cell leave it.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    MoveOver(zarnit.CanvasWidget(), CellCentre(3, 3), Qt::NoButton);
    QCOMPARE(zarnit.MemoText(), typed.join(QLatin1Char('\n')));
    // Undone in the box, a key at a time, and done again.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(zarnit.MemoText(), lines.join(QLatin1Char('\n')));
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(zarnit.MemoText(), typed.join(QLatin1Char('\n')));
    // The next change writes the lines anew.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(3, 3), Qt::LeftButton);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QVERIFY(box->Untouched());
}

// 1000 frames of 4096 columns: over four million lines. A hovered cell of a late frame lights its
// line and brings it into sight; a click into a line of another frame shows that frame and marks the
// column.
void OutputBoxTest::theLargestDocumentLightsAndClicksItsLines()
{
    RunningZarnit zarnit;
    zarnit.Find<QComboBox>("FormatBox")->setCurrentText(QStringLiteral("BASIC binär (&B)"));
    Frames frames(MostFrames);
    for (Frame &frame : frames)
        frame.picture.SetWidth(TBitImage::MaxWidth);
    frames[900].picture.SetPixel(7, 2, 1);
    zarnit.Form1().Document().ReplaceFrames(frames, QStringLiteral("Muster"));
    zarnit.Form1().Document().GoToFrame(900);
    DataTextView *box = Box(zarnit);
    const FramesTextShape shape = zarnit.Form4().Shape();
    QVERIFY(box->LineCount() > 4000000);
    MoveOver(zarnit.CanvasWidget(), CellCentre(7, 2), Qt::NoButton);
    const int lit =
        shape.FirstDataLineOfFrame(900) +
        LineOfColumn(7, zarnit.Form4().Columns(), zarnit.Form1().Document().Options().columnOrder);
    QCOMPARE(box->MarkedLine(), lit);
    QVERIFY(!box->LineRect(lit).isEmpty());
    // The Data line the picture alone gives for that column.
    const QStringList alone =
        QString::fromStdString(BuildDataText(zarnit.Form1().Document().AllFrames()[900].picture,
                                             zarnit.Form1().Document().Options()))
            .split(QStringLiteral("\r\n"));
    QCOMPARE(QString::fromStdString(box->Lines().Line(lit)), alone[lit - shape.FirstDataLineOfFrame(900)]);

    const int other = shape.FirstDataLineOfFrame(998) + 4000;
    box->verticalScrollBar()->setValue(other);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->LineRect(other).center());
    QCOMPARE(zarnit.Form1().Document().CurrentFrame(), 998);
    QVERIFY(!zarnit.Form1().Canvas().ColumnMark().isEmpty());
}

QTEST_MAIN(OutputBoxTest)
#include "test_outputbox.moc"
