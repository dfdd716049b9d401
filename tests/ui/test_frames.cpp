// Tests of frames in the windows: the Bildfolge menu and the label, the text of several frames and
// how it keeps up, Data lines and GIF files with frames, the refused single-image save, the onion
// skin, the frame strip, durations and the LED animation.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "formats/GifFile.h"
#include "io/ImageImport.h"
#include "text/DataParser.h"
#include "text/FramesText.h"
#include "widgets/DataTextView.h"
#include "widgets/FrameStrip.h"
#include "widgets/LedPanel.h"
#include "windows/FrameStripWindow.h"
#include "windows/LedPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

QAction *Item(RunningZarnit &zarnit, const char *name)
{
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

void Press(RunningZarnit &zarnit, QKeyCombination keys)
{
    zarnit.ActivateMain();
    QTest::keyClick(&zarnit.Form1(), keys.key(), keys.keyboardModifiers());
}

const PictureDocument &Document(RunningZarnit &zarnit) { return zarnit.Form1().Document(); }

QString FrameLabel(RunningZarnit &zarnit)
{
    auto *label = zarnit.Find<QLabel>("FrameLabel");
    return label->isVisible() ? label->text() : QString();
}

// The text the output window should show for the document: a fresh build of every frame.
QString ExpectedText(RunningZarnit &zarnit)
{
    const std::string text = BuildFramesText(Document(zarnit).AllFrames(), Document(zarnit).Options());
    return QString::fromLatin1(text.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Three frames: a dot in column 1, 2 and 3 of row 0, the middle one shown.
void ThreeFrames(RunningZarnit &zarnit)
{
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(1, 0), Qt::LeftButton);
    for (int column : {2, 3}) {
        Press(zarnit, Qt::CTRL | Qt::Key_D);
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(column - 1, 0), Qt::RightButton);
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(column, 0), Qt::LeftButton);
    }
    Press(zarnit, Qt::CTRL | Qt::Key_PageUp);
}

} // namespace

class FramesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }
    void oneFrameIsAsEver();
    void menuStepsAndTheLabel();
    void textOfEveryFrameKeepsUp();
    void anEditPaintsOnlyTheLinesInSight();
    void dataLinesOfFramesInAndOut();
    void gifFilesKeepFramesAndDelays();
    void severalFramesAreNeverCutToOne();
    void onionSkinShowsThePreviousFrame();
    void frameStripGoesAndReorders();
    void durationOfOneOrEveryFrame();
    void ledPreviewPlaysTheFrames();
    void longTextsStillMarkAndClickTheirLines();

private:
    QTemporaryDir folder_;
};

void FramesTest::oneFrameIsAsEver()
{
    RunningZarnit zarnit;
    QCOMPARE(Document(zarnit).FrameCount(), 1);
    QCOMPARE(FrameLabel(zarnit), QString());
    QVERIFY(!Item(zarnit, "BildEntfernen1")->isEnabled());
    QVERIFY(!Item(zarnit, "NaechstesBild1")->isEnabled());
    QVERIFY(!Item(zarnit, "VorherigesBild1")->isEnabled());
    QVERIFY(!zarnit.MemoText().contains(QStringLiteral("Bild")));
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void FramesTest::menuStepsAndTheLabel()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    QCOMPARE(Document(zarnit).FrameCount(), 3);
    QCOMPARE(FrameLabel(zarnit), QStringLiteral("Bild 2 von 3"));
    // The label stands clear of every control of the window.
    const QRect label = zarnit.Find<QLabel>("FrameLabel")->geometry();
    for (QWidget *control : zarnit.CanvasWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->objectName() != QLatin1String("FrameLabel") && control->isVisible())
            QVERIFY2(!control->geometry().intersects(label), qPrintable(control->objectName()));
    // Moving between frames stops at the ends.
    Press(zarnit, Qt::CTRL | Qt::Key_PageDown);
    Press(zarnit, Qt::CTRL | Qt::Key_PageDown);
    QCOMPARE(Document(zarnit).CurrentFrame(), 2);
    QVERIFY(!Item(zarnit, "NaechstesBild1")->isEnabled());
    for (int i = 0; i < 3; ++i)
        Press(zarnit, Qt::CTRL | Qt::Key_PageUp);
    QCOMPARE(FrameLabel(zarnit), QStringLiteral("Bild 1 von 3"));
    // The first frame to the back, as one step; undone, it comes back and is shown where it was.
    Press(zarnit, Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);
    QCOMPARE(Document(zarnit).CurrentFrame(), 1);
    QCOMPARE(Document(zarnit).AllFrames()[1].picture.GetPixel(1, 0), 1);
    Press(zarnit, Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp);
    QCOMPARE(Document(zarnit).AllFrames()[0].picture.GetPixel(1, 0), 1);
    QCOMPARE(Item(zarnit, "Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Bild verschieben"));
    // A new empty frame after the current one, then away again.
    Press(zarnit, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QCOMPARE(Document(zarnit).FrameCount(), 4);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(FrameLabel(zarnit), QStringLiteral("Bild 2 von 4"));
    Press(zarnit, Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    QCOMPARE(Document(zarnit).FrameCount(), 3);
    // Every step goes back, and the grid and the text show what is.
    while (Item(zarnit, "Rueckgaengig1")->isEnabled())
        Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(Document(zarnit).FrameCount(), 1);
    QCOMPARE(FrameLabel(zarnit), QString());
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QVERIFY(zarnit.Canvas() == FreshCanvas(zarnit));
}

void FramesTest::textOfEveryFrameKeepsUp()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    const QStringList lines = zarnit.MemoText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Bild1: ' 100 ms"));
    QCOMPARE(lines[33], QStringLiteral("Bild2: ' 100 ms"));
    QCOMPARE(lines.last(), QStringLiteral("Data 100% , 100% , 100%"));
    // Drawing, the commands, the options and the width: the text is always every frame's.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(7, 9), Qt::LeftButton);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    zarnit.Find<QAbstractButton>("CheckBox2")->click();
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(40);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    // "Data-Zeilen kopieren" puts the whole text on the clipboard.
    Item(zarnit, "DataZeilenKopieren1")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromLatin1(
                 BuildFramesText(Document(zarnit).AllFrames(), Document(zarnit).Options()).c_str()));
}

// The output box paints only what is on screen: an edit of a frame whose block is out of sight
// paints nothing, one in sight paints its lines.
void FramesTest::anEditPaintsOnlyTheLinesInSight()
{
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    };
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    QCOMPARE(Document(zarnit).CurrentFrame(), 1);
    auto *memo = zarnit.Find<DataTextView>("Memo1");
    const FramesTextShape shape = zarnit.Form4().Shape();
    memo->verticalScrollBar()->setValue(0);
    QVERIFY(memo->LineRect(shape.FirstDataLineOfFrame(1)).isEmpty());
    memo->window()->repaint();
    Paints painted;
    memo->viewport()->installEventFilter(&painted);
    zarnit.Form1().Document().SetCells({{0, 4, 1}, {1, 4, 1}, {2, 4, 1}}, QStringLiteral("x"));
    zarnit.Form1().Document().Clear();
    QCoreApplication::processEvents();
    QCOMPARE(painted.count, 0);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));

    memo->verticalScrollBar()->setValue(shape.FirstDataLineOfFrame(1));
    memo->window()->repaint();
    painted.count = 0;
    zarnit.Form1().Document().SetCells({{6, 4, 1}}, QStringLiteral("x"));
    QTRY_VERIFY(painted.count > 0);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
}

void FramesTest::dataLinesOfFramesInAndOut()
{
    RunningZarnit zarnit;
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Bild1: ' 30 ms\r\nData 128,0,0,0\r\nData 0,0,0,0\r\n"
                       "Bild2:\r\nData 0,0,0,1\r\nData 0,0,0,0\r\n"
                       "Dauer:\r\nData 30%, 250%\r\n"));
    Item(zarnit, "DataZeilenEinfuegen1")->trigger();
    QCOMPARE(Document(zarnit).FrameCount(), 2);
    QCOMPARE(Document(zarnit).AllFrames()[0].duration, 30);
    QCOMPARE(Document(zarnit).AllFrames()[1].duration, 250);
    QCOMPARE(zarnit.Picture().GetPixel(1, 0), 1);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 2);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    // One undo step gives the one frame back.
    Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(Document(zarnit).FrameCount(), 1);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 32);

    // Data lines without labels take only the shown frame's place: the other frame and both
    // durations stay, and the width of four columns is every frame's.
    Item(zarnit, "Wiederherstellen1")->trigger();
    zarnit.Form1().Document().GoToFrame(1);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Data 0,0,0,1\r\nData 0,0,0,0\r\nData 0,0,0,0\r\nData 0,0,0,0"));
    Item(zarnit, "DataZeilenEinfuegen1")->trigger();
    const Frames &frames = Document(zarnit).AllFrames();
    QCOMPARE(frames.size(), std::size_t(2));
    QCOMPARE(Document(zarnit).CurrentFrame(), 1);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 4);
    QCOMPARE(RowsOf(frames[0].picture).substr(0, 5), std::string(".#..\n"));
    QCOMPARE(CountSet(frames[0].picture), 1);
    QCOMPARE(frames[1].picture.GetPixel(3, 31), 1);
    QCOMPARE(CountSet(frames[1].picture), 1);
    QCOMPARE(frames[0].duration, 30);
    QCOMPARE(frames[1].duration, 250);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
}

void FramesTest::gifFilesKeepFramesAndDelays()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    zarnit.Form1().Document().SetDuration(250, false);
    const QString path = folder_.filePath(QStringLiteral("punkte.gif"));
    QVERIFY(MessageOf([&] { QVERIFY(zarnit.Form1().Files().SaveTo(path)); }).isEmpty());
    QCOMPARE(zarnit.Form1().windowTitle(), QStringLiteral("Zarnit V0.3 - punkte.gif"));
    const Frames saved = Document(zarnit).AllFrames();

    RunningZarnit again;
    QVERIFY(MessageOf([&] { QVERIFY(again.Form1().Files().Open(path)); }).isEmpty());
    QCOMPARE(Document(again).FrameCount(), 3);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        QCOMPARE(RowsOf(Document(again).AllFrames()[i].picture), RowsOf(saved[i].picture));
        QCOMPARE(Document(again).AllFrames()[i].duration, saved[i].duration);
    }
    QCOMPARE(again.MemoText(), ExpectedText(again));
    // A GIF made by another program, with frames drawn over each other.
    QVERIFY(again.Form1().Files().Open(QStringLiteral(ZARNIT_FIXTURES "/punkt-optimiert.gif")));
    QCOMPARE(Document(again).FrameCount(), 3);
    QCOMPARE(Document(again).AllFrames()[2].duration, 1000);
    QCOMPARE(Document(again).AllFrames()[2].picture.GetPixel(9, 5), 1);
    QCOMPARE(CountSet(Document(again).AllFrames()[2].picture), 13);
    // One background for every frame, opened or imported as it is by the background rule: a flash
    // frame all in black stays all set, and the grey of a frame without white is drawn.
    const QString flash = QStringLiteral(ZARNIT_FIXTURES "/blitz.gif");
    QVERIFY(again.Form1().Files().Open(flash));
    QCOMPARE(CountSet(Document(again).AllFrames()[1].picture), 12 * 8);
    QCOMPARE(CountSet(Document(again).AllFrames()[2].picture), 13);
    const QString grey = QStringLiteral(ZARNIT_FIXTURES "/grau-folge.gif");
    QVERIFY(again.Form1().Files().Open(grey));
    QCOMPARE(CountSet(Document(again).AllFrames()[1].picture), 8);
    for (const QString &path : {flash, grey}) {
        QVERIFY(again.Form1().Files().Open(path));
        ImageImport import(path);
        QCOMPARE(import.Load(ImageImport::Size::Original), QString());
        ImageImport::Settings asItIs;
        asItIs.size = ImageImport::Size::Original;
        asItIs.conversion = ImageImport::Conversion::Background;
        const Frames imported = import.ConvertAll(asItIs);
        QCOMPARE(imported.size(), std::size_t{3});
        for (std::size_t i = 0; i < imported.size(); ++i)
            QCOMPARE(RowsOf(imported[i].picture), RowsOf(Document(again).AllFrames()[i].picture));
    }
    // Scaled to 32 rows, every frame is taken whole, with the durations "Öffnen" gives: the 12 x 8
    // dots become 48 columns, each dot 4 x 4 cells.
    ImageImport dots(QStringLiteral(ZARNIT_FIXTURES "/punkt-optimiert.gif"));
    QCOMPARE(dots.Load(ImageImport::Size::ScaledTo32Rows), QString());
    QCOMPARE(dots.ImageSize(), QSize(12, 8));
    ImageImport::Settings scaled;
    scaled.conversion = ImageImport::Conversion::Background;
    const Frames imported = dots.ConvertAll(scaled);
    QCOMPARE(imported.size(), std::size_t{3});
    const int durations[] = {200, 500, 1000};
    for (std::size_t i = 0; i < imported.size(); ++i) {
        QCOMPARE(imported[i].picture.Width(), 48);
        QCOMPARE(imported[i].duration, durations[i]);
    }
    QCOMPARE(imported[2].picture.GetPixel(9 * 4 + 1, 5 * 4 + 1), 1);
    QCOMPARE(imported[2].picture.GetPixel(5 * 4 + 1, 3 * 4 + 1), 0);
}

void FramesTest::severalFramesAreNeverCutToOne()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    for (const char *name : {"drei.png", "drei.pbm", "drei.xbm"}) {
        const QString path = folder_.filePath(QLatin1String(name));
        bool saved = true;
        const QString message = MessageOf([&] { saved = zarnit.Form1().Files().SaveTo(path); });
        QVERIFY(!saved);
        QVERIFY2(message.contains(QStringLiteral("Die Bildfolge hat 3 Bilder")) &&
                     message.contains(QStringLiteral("GIF (Dateiname mit der Endung .gif)")),
                 qPrintable(message));
        QVERIFY(!QFileInfo::exists(path));
    }
    QCOMPARE(zarnit.Form1().windowTitle(), QStringLiteral("Zarnit V0.3"));
}

void FramesTest::onionSkinShowsThePreviousFrame()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    const QPoint before = CellCentre(1, 0), own = CellCentre(2, 0);
    QCOMPARE(zarnit.Canvas().pixel(before), GridPainter::ClearColour);
    Item(zarnit, "Zwiebelhaut1")->trigger();
    QCOMPARE(zarnit.Canvas().pixel(before), GridPainter::UnderlayColour);
    QCOMPARE(zarnit.Canvas().pixel(own), GridPainter::SetColour);
    // The first frame has none before it; the skin is no cell and no text.
    Press(zarnit, Qt::CTRL | Qt::Key_PageUp);
    QCOMPARE(zarnit.Canvas().pixel(own), GridPainter::ClearColour);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    Item(zarnit, "Zwiebelhaut1")->trigger();
    Press(zarnit, Qt::CTRL | Qt::Key_PageDown);
    QCOMPARE(zarnit.Canvas().pixel(before), GridPainter::ClearColour);
}

void FramesTest::frameStripGoesAndReorders()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    Item(zarnit, "Bildleiste1")->trigger();
    FrameStripWindow &window = zarnit.Form1().FrameStrip();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FrameStrip &strip = window.Strip();
    // A click shows the frame.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.FrameRect(2).center());
    QCOMPARE(Document(zarnit).CurrentFrame(), 2);
    // A drag from the first frame onto the last puts it there, as one step.
    const QPoint from = strip.FrameRect(0).center(), to = strip.FrameRect(2).center();
    QTest::mousePress(&strip, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, strip.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&strip, &move);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, to);
    QCOMPARE(Document(zarnit).AllFrames()[2].picture.GetPixel(1, 0), 1);
    QCOMPARE(Document(zarnit).CurrentFrame(), 2);
    // The strip shows what the frames hold: its thumbnails follow an edit.
    const QImage before = strip.grab().toImage();
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(20, 20), Qt::LeftButton);
    QVERIFY(strip.grab().toImage() != before);
    // Closed by its own frame, the menu item is unticked.
    window.close();
    QVERIFY(!Item(zarnit, "Bildleiste1")->isChecked());
}

void FramesTest::durationOfOneOrEveryFrame()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    const auto setDuration = [&](int duration, bool all) {
        auto answering = AnswerNextModal([=](QWidget *dialog) {
            dialog->findChild<QSpinBox *>(QStringLiteral("Duration"))->setValue(duration);
            dialog->findChild<QCheckBox *>(QStringLiteral("AllFrames"))->setChecked(all);
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("Buttons"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        Item(zarnit, "Dauer1")->trigger();
    };
    setDuration(250, false);
    QCOMPARE(zarnit.MemoText().split(QLatin1Char('\n')).last(), QStringLiteral("Data 100% , 250% , 100%"));
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("Bild2: ' 250 ms")));
    setDuration(40, true);
    QCOMPARE(zarnit.MemoText().split(QLatin1Char('\n')).last(), QStringLiteral("Data 40% , 40% , 40%"));
    QCOMPARE(Item(zarnit, "Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Dauer ändern"));
    Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    QCOMPARE(Document(zarnit).AllFrames()[1].duration, 250);
}

void FramesTest::ledPreviewPlaysTheFrames()
{
    RunningZarnit zarnit;
    ThreeFrames(zarnit);
    zarnit.Form1().Document().SetDuration(10, true);
    QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
    LedPreview &preview = zarnit.Form1().LedPreviewWindow();
    LedPanel &panel = preview.Panel();
    QCOMPARE(panel.ShownFrame(), 1);
    preview.findChild<QAbstractButton *>(QStringLiteral("Animation"))->click();
    QVERIFY(preview.IsPlayingFrames());
    // Round and round, every frame in turn.
    QSet<int> seen;
    QTRY_VERIFY((seen << panel.ShownFrame(), seen.size() == 3));
    // Hidden, it rests; stopped, it shows the document's current frame again.
    preview.hide();
    QVERIFY(!preview.IsPlayingFrames());
    preview.show();
    QVERIFY(preview.IsPlayingFrames());
    preview.findChild<QAbstractButton *>(QStringLiteral("Animation"))->click();
    QCOMPARE(panel.ShownFrame(), Document(zarnit).CurrentFrame());
}

void FramesTest::longTextsStillMarkAndClickTheirLines()
{
    RunningZarnit zarnit;
    // Five frames of 1000 columns: over 5000 lines.
    Frames frames(5);
    for (Frame &frame : frames)
        frame.picture.SetWidth(1000);
    frames[3].picture.SetPixel(5, 2, 1);
    zarnit.Form1().Document().ReplaceFrames(frames, QStringLiteral("x"));
    auto *memo = zarnit.Find<DataTextView>("Memo1");
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    zarnit.Form1().Document().GoToFrame(3);
    const int line = zarnit.Form4().Shape().FirstDataLineOfFrame(3) + 994;
    // Hovering a cell lights its line and brings it into sight.
    MoveOver(zarnit.CanvasWidget(), CellCentre(5, 2), Qt::NoButton);
    QCOMPARE(memo->MarkedLine(), line);
    QVERIFY(!memo->LineRect(line).isEmpty());
    // Drawing writes its line, and a click into a line of another frame's block shows that frame.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(6, 2), Qt::LeftButton);
    QCOMPARE(zarnit.MemoText(), ExpectedText(zarnit));
    const int other = zarnit.Form4().Shape().FirstDataLineOfFrame(1) + 10;
    memo->verticalScrollBar()->setValue(other);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->LineRect(other).center());
    QCOMPARE(Document(zarnit).CurrentFrame(), 1);
    QVERIFY(!zarnit.Form1().Canvas().ColumnMark().isEmpty());
}

QTEST_MAIN(FramesTest)
#include "test_frames.moc"
