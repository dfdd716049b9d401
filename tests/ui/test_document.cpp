// Tests of the document on its own, without windows: what it announces for each change, strokes as
// one step, options as state, and whether the work is kept.
#include "PictureFixture.h"
#include "document/PictureDocument.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The columns of every CellsChanged announcement, as "first-last" (in frame 0) or "frame:first-last".
QStringList Spans(const QSignalSpy &cells)
{
    QStringList spans;
    for (const QList<QVariant> &announced : cells) {
        const int frame = announced.at(0).toInt();
        spans << (frame ? QStringLiteral("%1:").arg(frame) : QString()) +
                     QStringLiteral("%1-%2").arg(announced.at(1).toInt()).arg(announced.at(2).toInt());
    }
    return spans;
}

// The frames' cells as art, every row of one frame after the other, with their durations.
QString Art(const PictureDocument &document)
{
    QString art;
    for (const Frame &frame : document.AllFrames())
        art += QString::fromStdString(RowsOf(frame.picture)) + QString::number(frame.duration) +
               QLatin1Char('\n');
    return art;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void eachChangeAnnouncesWhatChanged_data();
    void eachChangeAnnouncesWhatChanged();
    void aStrokeIsOneStepAndAnnouncesItsColumns();
    void strokeCellsHoldZeroOrOne();
    void cellsOfAToolAreOneStepThatUndoesExactly();
    void optionsAreStateAndAnnouncedOnlyWhenTheyChange();
    void modifiedAndKeptFollowTheContent();
    void frameStepsGoBackAndForthShowingTheirFrame_data();
    void frameStepsGoBackAndForthShowingTheirFrame();
    void editsGoToTheCurrentFrameAndUndoShowsIt();
    void allFramesShareTheWidth();
    void allFramesShareTheHeight();
    void aThousandFramesAtMost();
    void theHistoryKeepsABoundedNumberOfBytes();
};

void DocumentTest::eachChangeAnnouncesWhatChanged_data()
{
    QTest::addColumn<std::function<void(PictureDocument &)>>("change");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("widths");
    const auto row = [](const char *name, std::function<void(PictureDocument &)> change, QStringList cells,
                        QList<int> widths) { QTest::newRow(name) << change << cells << widths; };
    row("clear", [](PictureDocument &d) { d.Clear(); }, {"0-31"}, {});
    row("invert", [](PictureDocument &d) { d.Invert(); }, {"0-31"}, {});
    row("shift", [](PictureDocument &d) { d.Shift(2, -1); }, {"0-31"}, {});
    row("width", [](PictureDocument &d) { d.SetWidth(40); }, {}, {40});
    row("same width: no step", [](PictureDocument &d) { d.SetWidth(32); }, {}, {});
    row("width out of range: no step", [](PictureDocument &d) { d.SetWidth(4097); }, {}, {});
    row("replace, same width", [](PictureDocument &d) { d.Replace(PictureFromRows(32, {"#"}), "x"); },
        {"0-31"}, {});
    // Cells of a tool: those outside the picture are left out, a cell named twice takes its last value.
    row("cells",
        [](PictureDocument &d) {
            d.SetCells({{3, 1, 1}, {40, 0, 1}, {9, -1, 1}, {7, 31, 1}}, "x");
        },
        {"3-7"}, {});
    row("cells that hold their values already: no step",
        [](PictureDocument &d) {
            d.SetCells({{3, 1, 0}, {4, 2, 1}, {4, 2, 0}}, "x");
        },
        {}, {});
}

void DocumentTest::eachChangeAnnouncesWhatChanged()
{
    QFETCH(std::function<void(PictureDocument &)>, change);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, widths);
    PictureDocument document;
    const std::string before = RowsOf(document.Picture());
    QSignalSpy cellsChanged(&document, &PictureDocument::CellsChanged);
    QSignalSpy widthChanged(&document, &PictureDocument::WidthChanged);
    change(document);
    QCOMPARE(Spans(cellsChanged), cells);
    QCOMPARE(widthChanged.count(), widths.size());
    if (!widths.isEmpty())
        QCOMPARE(widthChanged.first().first().toInt(), widths.first());
    const bool step = !cells.isEmpty() || !widths.isEmpty();
    QCOMPARE(document.History().Count(), step ? 1 : 0);
    if (!step)
        return;

    // Undo announces the same kind of change and gives the picture back; redo does it again.
    const std::string after = RowsOf(document.Picture());
    cellsChanged.clear();
    widthChanged.clear();
    document.Undo();
    QCOMPARE(RowsOf(document.Picture()), before);
    QCOMPARE(Spans(cellsChanged).size() + widthChanged.count(), 1);
    QCOMPARE(widthChanged.count(), widths.size());
    document.Redo();
    QCOMPARE(RowsOf(document.Picture()), after);
}

void DocumentTest::cellsOfAToolAreOneStepThatUndoesExactly()
{
    PictureDocument document;
    document.Replace(PictureFromRows(32, {"#.#", ".#."}), QStringLiteral("Muster"));
    const std::string before = RowsOf(document.Picture());
    // A cell named three times takes the last value; any non-zero value sets.
    document.SetCells({{0, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 1, 0}, {5, 5, 7}},
                      QStringLiteral("Linie"));
    QCOMPARE(document.History().Count(), 2);
    QCOMPARE(document.History().NameOf(1), QStringLiteral("Linie"));
    QCOMPARE(QString::fromStdString(RowsOf(document.Picture())),
             QString::fromStdString(RowsOf(PictureFromRows(32, {".##", "...", "", "", "", ".....#"}))));
    document.Undo();
    QCOMPARE(RowsOf(document.Picture()), before);
    document.Redo();
    QCOMPARE(document.Picture().GetPixel(5, 5), 1);
}

void DocumentTest::aStrokeIsOneStepAndAnnouncesItsColumns()
{
    PictureDocument document;
    QSignalSpy cellsChanged(&document, &PictureDocument::CellsChanged);
    QSignalSpy historyChanged(&document.History(), &StepHistory::Changed);
    QVERIFY(document.DrawCell(5, 1, 1));
    QVERIFY(!document.DrawCell(5, 1, 1));  // already set
    QVERIFY(!document.DrawCell(32, 0, 1)); // outside the picture
    QVERIFY(!document.DrawCell(-1, 0, 1));
    QVERIFY(document.DrawCell(3, 2, 1));
    QVERIFY(document.DrawCell(9, 2, 1));
    QCOMPARE(Spans(cellsChanged), (QStringList{"5-5", "3-3", "9-9"}));
    // One step, undoable as soon as it begins, under the stroke's name; its later cells join it.
    QCOMPARE(historyChanged.count(), 1);
    QCOMPARE(document.History().UndoName(), QStringLiteral("Zeichnen"));
    QCOMPARE(document.History().Count(), 1);

    document.FinishStroke();
    QCOMPARE(document.History().Count(), 1);
    // Finishing changes no cell: nothing to repaint.
    QCOMPARE(cellsChanged.count(), 3);
    cellsChanged.clear();
    document.Undo();
    QCOMPARE(Spans(cellsChanged), (QStringList{"3-9"}));
    QCOMPARE(CountSet(document.Picture()), 0);
    document.Redo();
    QCOMPARE(CountSet(document.Picture()), 3);
    for (const auto &[x, y] : {std::pair{5, 1}, std::pair{3, 2}, std::pair{9, 2}})
        QCOMPARE(document.Picture().GetPixel(x, y), 1);
    // Undo in the middle of a stroke takes the stroke back.
    QVERIFY(document.DrawCell(0, 0, 1));
    document.Undo();
    QCOMPARE(document.Picture().GetPixel(0, 0), 0);
    QCOMPARE(CountSet(document.Picture()), 3);
    // and finishes it: the next cell is a step of its own, which undoes alone.
    QVERIFY(document.DrawCell(1, 0, 1));
    QCOMPARE(document.History().Count(), 2);
    document.Undo();
    QCOMPARE(CountSet(document.Picture()), 3);
    QCOMPARE(document.Picture().GetPixel(1, 0), 0);
    document.Redo();
    QCOMPARE(document.Picture().GetPixel(1, 0), 1);
    QCOMPARE(document.Picture().GetPixel(0, 0), 0);
}

void DocumentTest::strokeCellsHoldZeroOrOne()
{
    PictureDocument document;
    QVERIFY(document.DrawCell(1, 1, 7));
    QCOMPARE(document.Picture().GetPixel(1, 1), 1);
    QVERIFY(!document.DrawCell(1, 1, 255)); // set is set, whatever the value
    QVERIFY(document.DrawCell(1, 1, 0));
    document.FinishStroke();
    document.Undo();
    QCOMPARE(document.Picture().GetPixel(1, 1), 0);
    document.Redo();
    QCOMPARE(document.Picture().GetPixel(1, 1), 0);
}

void DocumentTest::optionsAreStateAndAnnouncedOnlyWhenTheyChange()
{
    PictureDocument document;
    QSignalSpy optionsChanged(&document, &PictureDocument::OptionsChanged);
    QVERIFY(document.Options() == DataOptions{});
    document.SetOptions({true, false, true, false});
    QCOMPARE(optionsChanged.count(), 1);
    QVERIFY((document.Options() == DataOptions{true, false, true, false}));
    document.SetOptions({true, false, true, false});
    QCOMPARE(optionsChanged.count(), 1);
    // Options are no picture change and no step.
    QCOMPARE(document.History().Count(), 0);
}

void DocumentTest::modifiedAndKeptFollowTheContent()
{
    PictureDocument document;
    QSignalSpy fileState(&document, &PictureDocument::FileStateChanged);
    QVERIFY(!document.IsModified());
    QVERIFY(!document.HasUnkeptChanges());
    document.DrawCell(2, 2, 1);
    QVERIFY(document.IsModified());
    QVERIFY(document.HasUnkeptChanges());
    // Exported: kept, though the file still differs.
    document.MarkExported();
    QVERIFY(!document.HasUnkeptChanges());
    QVERIFY(document.IsModified());
    document.MarkSaved(QStringLiteral("/tmp/bild.png"));
    QCOMPARE(fileState.count(), 1);
    QCOMPARE(document.FilePath(), QStringLiteral("/tmp/bild.png"));
    QVERIFY(!document.IsModified());
    // Drawn and undone again: the same picture as saved, whatever the history holds.
    document.SetWidth(30);
    QVERIFY(document.IsModified());
    document.Undo();
    QVERIFY(!document.IsModified());
    QVERIFY(!document.HasUnkeptChanges());
}

void DocumentTest::frameStepsGoBackAndForthShowingTheirFrame_data()
{
    QTest::addColumn<std::function<void(PictureDocument &)>>("step");
    QTest::addColumn<int>("frames"); // after the step
    QTest::addColumn<int>("shown");  // the frame shown after it
    const auto row = [](const char *name, std::function<void(PictureDocument &)> step, int frames,
                        int shown) { QTest::newRow(name) << step << frames << shown; };
    // Three frames A (dot at 0), B (dot at 1), C (dot at 2), B shown.
    row(
        "new frame after B", [](PictureDocument &d) { d.InsertEmptyFrame(); }, 4, 2);
    row(
        "B duplicated", [](PictureDocument &d) { d.DuplicateFrame(); }, 4, 2);
    row(
        "B removed", [](PictureDocument &d) { d.RemoveFrame(); }, 2, 0);
    row(
        "B to the front", [](PictureDocument &d) { d.MoveFrame(1, 0); }, 3, 0);
    row(
        "B to the back", [](PictureDocument &d) { d.MoveFrame(1, 2); }, 3, 2);
    row(
        "B's duration", [](PictureDocument &d) { d.SetDuration(250, false); }, 3, 1);
    row(
        "every duration", [](PictureDocument &d) { d.SetDuration(40, true); }, 3, 1);
    row(
        "frames replaced",
        [](PictureDocument &d) {
            d.ReplaceFrames({Frame{}, Frame{}}, "x");
        },
        2, 0);
    row(
        "frames put after B",
        [](PictureDocument &d) {
            d.InsertFrames({Frame{}, Frame{}}, "x");
        },
        5, 2);
}

void DocumentTest::frameStepsGoBackAndForthShowingTheirFrame()
{
    QFETCH(std::function<void(PictureDocument &)>, step);
    QFETCH(int, frames);
    QFETCH(int, shown);
    // Frames A, B and C tell apart in their top rows and in rows far below.
    PictureDocument document;
    document.DrawCell(0, 0, 1);
    document.DrawCell(5, 31, 1);
    document.DuplicateFrame();
    document.DrawCell(0, 0, 0);
    document.DrawCell(1, 0, 1);
    document.DrawCell(6, 17, 1);
    document.DuplicateFrame();
    document.DrawCell(1, 0, 0);
    document.DrawCell(2, 0, 1);
    document.DrawCell(31, 30, 1);
    document.FinishStroke();
    document.GoToFrame(1);
    const QString before = Art(document);
    const int steps = document.History().Count();
    QSignalSpy framesChanged(&document, &PictureDocument::FramesChanged);

    step(document);
    QCOMPARE(document.History().Count(), steps + 1);
    QCOMPARE(document.FrameCount(), frames);
    QCOMPARE(document.CurrentFrame(), shown);
    QCOMPARE(framesChanged.count(), 1);
    const QString after = Art(document);
    document.GoToFrame(frames - 1);
    document.Undo();
    QCOMPARE(Art(document), before);
    QCOMPARE(document.CurrentFrame(), 1);
    document.Redo();
    QCOMPARE(Art(document), after);
    QCOMPARE(document.CurrentFrame(), shown);
}

void DocumentTest::editsGoToTheCurrentFrameAndUndoShowsIt()
{
    PictureDocument document;
    document.InsertEmptyFrame();
    QCOMPARE(document.CurrentFrame(), 1);
    QSignalSpy cellsChanged(&document, &PictureDocument::CellsChanged);
    QSignalSpy shown(&document, &PictureDocument::CurrentFrameChanged);
    document.Invert();
    QCOMPARE(CountSet(document.AllFrames()[0].picture), 0);
    QCOMPARE(CountSet(document.AllFrames()[1].picture), 32 * 32);
    QCOMPARE(Spans(cellsChanged), (QStringList{"1:0-31"}));
    // Undone while frame 0 is shown, the invert shows frame 1 again.
    document.GoToFrame(0);
    shown.clear();
    document.Undo();
    QCOMPARE(document.CurrentFrame(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(CountSet(document.Picture()), 0);
    // A stroke is the current frame's too, and going to another frame finishes it.
    document.GoToFrame(0);
    document.DrawCell(3, 3, 1);
    document.GoToFrame(1);
    QCOMPARE(document.History().UndoName(), QStringLiteral("Zeichnen"));
    document.Undo();
    QCOMPARE(document.CurrentFrame(), 0);
    QCOMPARE(CountSet(document.Picture()), 0);
}

void DocumentTest::allFramesShareTheWidth()
{
    PictureDocument document;
    document.DrawCell(31, 5, 1);
    document.DuplicateFrame();
    document.SetWidth(10);
    QCOMPARE(document.History().Count(), 3);
    for (const Frame &frame : document.AllFrames())
        QCOMPARE(frame.picture.Width(), 10);
    document.Undo();
    for (const Frame &frame : document.AllFrames())
        QCOMPARE(frame.picture.GetPixel(31, 5), 1);
    // A picture of another width for one frame gives every frame that width, as one step.
    document.Replace(PictureFromRows(6, {"######"}), QStringLiteral("x"));
    QCOMPARE(document.AllFrames()[0].picture.Width(), 6);
    QCOMPARE(document.Picture().Width(), 6);
    QCOMPARE(CountSet(document.AllFrames()[0].picture), 0);
    document.Undo();
    QCOMPARE(document.Picture().Width(), 32);
}

// A lower height drops the rows below it in every frame, as one step that undo takes back whole;
// whatever comes in later (a new frame, inserted frames, another picture) has the document's height.
void DocumentTest::allFramesShareTheHeight()
{
    PictureDocument document;
    document.DrawCell(0, 3, 1);
    document.DrawCell(1, 20, 1);
    document.FinishStroke();
    document.DuplicateFrame();
    document.DrawCell(2, 31, 1);
    document.DrawCell(2, 7, 1);
    const QString before = Art(document);
    const int steps = document.History().Count();
    QSignalSpy frames(&document, &PictureDocument::FramesChanged);

    QCOMPARE(document.SetHeight(8), 3); // rows 20 and 31 of frame 2, row 20 of frame 1
    QCOMPARE(document.History().Count(), steps + 1);
    QCOMPARE(frames.count(), 1);
    QCOMPARE(document.Height(), 8);
    for (const Frame &frame : document.AllFrames())
        QCOMPARE(frame.picture.Height(), 8);
    QCOMPARE(CountSet(document.AllFrames()[0].picture), 1);
    QCOMPARE(CountSet(document.AllFrames()[1].picture), 2);
    // The same height, or one there is not, is no step.
    QCOMPARE(document.SetHeight(8), 0);
    QCOMPARE(document.SetHeight(12), 0);
    QCOMPARE(document.History().Count(), steps + 1);

    // A higher height brings clear rows, not the ones dropped before.
    QCOMPARE(document.SetHeight(16), 0);
    QCOMPARE(CountSet(document.AllFrames()[1].picture), 2);
    document.InsertEmptyFrame();
    Frames inserted(1);
    inserted[0].picture.SetPixel(0, 30, 1);
    document.InsertFrames(inserted, QStringLiteral("x"));
    for (const Frame &frame : document.AllFrames())
        QCOMPARE(frame.picture.Height(), 16);

    document.Undo();
    document.Undo();
    document.Undo();
    document.Undo();
    QCOMPARE(Art(document), before);
    QCOMPARE(document.Height(), 32);

    // One picture of another height gives every frame that height, as one step.
    document.Replace(PictureFromRows(32, {"#"}, 24), QStringLiteral("x"));
    for (const Frame &frame : document.AllFrames())
        QCOMPARE(frame.picture.Height(), 24);
    document.Undo();
    QCOMPARE(Art(document), before);
}

void DocumentTest::aThousandFramesAtMost()
{
    PictureDocument document;
    document.ReplaceFrames(Frames(MostFrames - 1), QStringLiteral("x"));
    QVERIFY(document.CanInsertFrame());
    document.DuplicateFrame();
    QCOMPARE(document.FrameCount(), MostFrames);
    QVERIFY(!document.CanInsertFrame());
    const int steps = document.History().Count();
    document.InsertEmptyFrame();
    document.DuplicateFrame();
    document.InsertFrames({Frame{}}, QStringLiteral("x"));
    QCOMPARE(document.FrameCount(), MostFrames);
    QCOMPARE(document.History().Count(), steps);
    // And one frame always: the last one cannot go.
    document.ReplaceFrames({Frame{}}, QStringLiteral("x"));
    QVERIFY(!document.CanRemoveFrame());
    document.RemoveFrame();
    QCOMPARE(document.FrameCount(), 1);
}

// At the largest document a step over every frame keeps 32 MB: the oldest go before the history
// holds more than its bound, once said, and the steps still held undo exactly.
void DocumentTest::theHistoryKeepsABoundedNumberOfBytes()
{
    TBitImage wide;
    wide.SetWidth(TBitImage::MaxWidth);
    wide.SetPixel(7, 20, 1);
    wide.SetPixel(4000, 3, 1);
    PictureDocument document;
    document.ReplaceFrames(Frames(MostFrames, Frame{wide}), QStringLiteral("Öffnen"));
    QSignalSpy dropped(&document, &PictureDocument::OldStepsDropped);
    const int changes = 20;
    for (int change = 0; change < changes; ++change) {
        document.SetHeight(change % 2 == 0 ? 8 : 32);
        QVERIFY(document.History().KeptBytes() <= StepHistory::MostKeptBytes);
    }
    QCOMPARE(dropped.count(), 1);
    const int held = document.History().Count();
    QVERIFY2(held >= 4 && held < changes, qPrintable(QString::number(held)));
    // The last change went to 32 rows, the row 20 cell gone with the one before.
    QCOMPARE(document.Height(), 32);
    QCOMPARE(CountSet(document.AllFrames().back().picture), 1);
    for (int step = 0; step < held; ++step)
        document.Undo();
    QVERIFY(!document.History().CanUndo());
    // Every held step was a height change, so undoing them all ends at the height before the oldest.
    QCOMPARE(document.Height(), held % 2 == 0 ? 32 : 8);
    QCOMPARE(document.FrameCount(), MostFrames);
}

QTEST_GUILESS_MAIN(DocumentTest)
#include "test_document.moc"
