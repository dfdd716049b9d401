// Tests of the document on its own, without windows: what it announces for each change, strokes as
// one step, options as state, and whether the work is kept.
#include "PictureFixture.h"
#include "document/PictureDocument.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The columns of every CellsChanged announcement, as "first-last".
QStringList Spans(const QSignalSpy &cells)
{
    QStringList spans;
    for (const QList<QVariant> &announced : cells)
        spans << QStringLiteral("%1-%2").arg(announced.at(0).toInt()).arg(announced.at(1).toInt());
    return spans;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void eachChangeAnnouncesWhatChanged_data();
    void eachChangeAnnouncesWhatChanged();
    void aStrokeIsOneStepAndAnnouncesItsColumns();
    void strokeCellsHoldZeroOrOne();
    void optionsAreStateAndAnnouncedOnlyWhenTheyChange();
    void modifiedAndKeptFollowTheContent();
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
    row("width out of range: no step", [](PictureDocument &d) { d.SetWidth(1001); }, {}, {});
    row("replace, same width", [](PictureDocument &d) { d.Replace(PictureFromRows(32, {"#"}), "x"); },
        {"0-31"}, {});
    row("replace, other width", [](PictureDocument &d) { d.Replace(PictureFromRows(6, {"#"}), "x"); }, {},
        {6});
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
    QCOMPARE(document.History().count(), step ? 1 : 0);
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

void DocumentTest::aStrokeIsOneStepAndAnnouncesItsColumns()
{
    PictureDocument document;
    QSignalSpy cellsChanged(&document, &PictureDocument::CellsChanged);
    QSignalSpy undoState(&document, &PictureDocument::UndoStateChanged);
    QVERIFY(document.DrawCell(5, 1, 1));
    QVERIFY(!document.DrawCell(5, 1, 1));  // already set
    QVERIFY(!document.DrawCell(32, 0, 1)); // outside the picture
    QVERIFY(!document.DrawCell(-1, 0, 1));
    QVERIFY(document.DrawCell(3, 2, 1));
    QVERIFY(document.DrawCell(9, 2, 1));
    QCOMPARE(Spans(cellsChanged), (QStringList{"5-5", "3-3", "9-9"}));
    // Undoable as soon as it begins, under the stroke's name.
    QCOMPARE(undoState.count(), 1);
    QCOMPARE(document.UndoName(), QStringLiteral("Zeichnen"));
    QCOMPARE(document.History().count(), 0);

    document.FinishStroke();
    QCOMPARE(document.History().count(), 1);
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
    QCOMPARE(document.History().count(), 0);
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

QTEST_GUILESS_MAIN(DocumentTest)
#include "test_document.moc"
