// Tests of the output formats in the windows: the controls under the text, every format shown and
// kept up to date as cells change, the name and PROGMEM, the choice kept between runs, every format
// pasted back, and the export.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "io/OutputSettings.h"
#include "text/DataParser.h"
#include "text/DisplaySetup.h"
#include "text/FramesText.h"
#include "windows/DisplaySetupDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QAction *Item(RunningZarnit &zarnit, const char *name)
{
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

QString Shown(const std::string &text)
{
    return QString::fromUtf8(text.c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A fresh build of every frame in the output window's format.
QString FreshText(RunningZarnit &zarnit)
{
    const PictureDocument &document = zarnit.Form1().Document();
    return Shown(BuildFramesText(document.AllFrames(), document.Options(), zarnit.Form4().Output()));
}

void ChooseFormat(RunningZarnit &zarnit, TextFormat format)
{
    const auto &formats = AllTextFormats();
    const auto at = std::find_if(formats.begin(), formats.end(),
                                 [format](const TextFormatInfo &info) { return info.format == format; });
    zarnit.Find<QComboBox>("FormatBox")->setCurrentIndex(static_cast<int>(at - formats.begin()));
}

void Draw(RunningZarnit &zarnit, int column, int row)
{
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(column, row), Qt::LeftButton);
}

} // namespace

class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }
    // Every test starts with the default format and no boxes kept, whatever the one before chose.
    void init()
    {
        SaveOutputFormat(OutputFormat{});
        QSettings(QStringLiteral("zarnit"), QStringLiteral("zarnit")).remove(QStringLiteral("Anzeige"));
    }
    void controlsUnderTheText();
    void everyFormatKeepsUpWithTheCells();
    void nameAndFlash();
    void choiceIsKeptBetweenRuns();
    void everyFormatPastesBack();
    void exportWritesTheChosenFormat();
    void displaySetupSetsTheBoxes();

private:
    QTemporaryDir folder_;
};

void FormatsTest::controlsUnderTheText()
{
    RunningZarnit zarnit;
    // The text box stands where it always stood; the window grew below it.
    QCOMPARE(zarnit.Find<QWidget>("Memo1")->geometry(), QRect(10, 8, 351, 441));
    auto *formats = zarnit.Find<QComboBox>("FormatBox");
    QCOMPARE(formats->count(), 5);
    const QStringList titles = {QStringLiteral("BASIC binär (&B)"), QStringLiteral("BASIC hexadezimal (&H)"),
                                QStringLiteral("BASIC dezimal"), QStringLiteral("C-Array"),
                                QStringLiteral("Python")};
    for (int i = 0; i < formats->count(); ++i)
        QCOMPARE(formats->itemText(i), titles.at(i));
    QCOMPARE(formats->currentIndex(), 0);
    for (const char *name : {"FormatBox", "NameEdit", "ProgmemBox"}) {
        QWidget *control = zarnit.Find<QWidget>(name);
        const QRect inWindow(control->mapTo(&zarnit.Form4(), QPoint(0, 0)), control->size());
        QVERIFY2(zarnit.Form4().rect().contains(inWindow) && inWindow.top() >= 8 + 441, name);
    }
    // The name and the flash only where they mean something.
    const auto enabled = [&zarnit](const char *name) { return zarnit.Find<QWidget>(name)->isEnabled(); };
    QVERIFY(!enabled("NameEdit") && !enabled("ProgmemBox"));
    ChooseFormat(zarnit, TextFormat::Python);
    QVERIFY(enabled("NameEdit") && !enabled("ProgmemBox"));
    ChooseFormat(zarnit, TextFormat::CArray);
    QVERIFY(enabled("NameEdit") && enabled("ProgmemBox"));
    QVERIFY(Item(zarnit, "Exportieren1"));
    QCOMPARE(Item(zarnit, "Exportieren1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(Item(zarnit, "Exportieren1")->text(), QStringLiteral("Exportieren…"));
}

// In each format, with one frame and with two, under trim and column order: the text shown is a
// fresh build after every change of cells, including the lines rewritten alone.
void FormatsTest::everyFormatKeepsUpWithTheCells()
{
    RunningZarnit zarnit;
    zarnit.Find<QCheckBox>("CheckBox4")->click();
    for (const TextFormatInfo &info : AllTextFormats()) {
        ChooseFormat(zarnit, info.format);
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        Draw(zarnit, 5, 3);
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        Item(zarnit, "BildDuplizieren1")->trigger();
        Draw(zarnit, 7, 30);
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(5, 3), Qt::RightButton);
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        zarnit.Find<QCheckBox>("CheckBox2")->click();
        Draw(zarnit, 2, 0);
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        zarnit.Find<QCheckBox>("CheckBox2")->click();
        Item(zarnit, "BildEntfernen1")->trigger();
        QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
        zarnit.Find<QPushButton>("BitBtn2")->click();
    }
    // The binary format is the text of old.
    ChooseFormat(zarnit, TextFormat::BasicBinary);
    Draw(zarnit, 1, 1);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void FormatsTest::nameAndFlash()
{
    RunningZarnit zarnit;
    ChooseFormat(zarnit, TextFormat::CArray);
    auto *name = zarnit.Find<QLineEdit>("NameEdit");
    QCOMPARE(name->text(), QStringLiteral("bild"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("pfeil"));
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("const uint8_t pfeil[] = {")));
    // No identifier: shown in red, not taken, and given back when the field is left.
    QTest::keyClicks(name, QStringLiteral("-1"));
    QVERIFY(name->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("const uint8_t pfeil[] = {")));
    QCOMPARE(zarnit.Form4().Output().name, std::string("pfeil"));
    // A name the C text's own headers take, pasted whole, is refused alike.
    QGuiApplication::clipboard()->setText(QStringLiteral("UINT8_MAX"));
    name->selectAll();
    QTest::keySequence(name, QKeySequence::Paste);
    QCOMPARE(name->text(), QStringLiteral("UINT8_MAX"));
    QVERIFY(name->styleSheet().contains(QStringLiteral("red")));
    QCOMPARE(zarnit.Form4().Output().name, std::string("pfeil"));
    emit name->editingFinished();
    QCOMPARE(name->text(), QStringLiteral("pfeil"));
    zarnit.Find<QCheckBox>("ProgmemBox")->click();
    QVERIFY(zarnit.MemoText().startsWith(QStringLiteral("#include <stdint.h>\n#include <avr/pgmspace.h>\n")));
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("const uint8_t pfeil[] PROGMEM = {")));
    QCOMPARE(zarnit.MemoText(), FreshText(zarnit));
}

void FormatsTest::choiceIsKeptBetweenRuns()
{
    {
        RunningZarnit zarnit;
        ChooseFormat(zarnit, TextFormat::Python);
        zarnit.Find<QLineEdit>("NameEdit")->selectAll();
        QTest::keyClicks(zarnit.Find<QLineEdit>("NameEdit"), QStringLiteral("laufband"));
    }
    RunningZarnit again;
    QCOMPARE(again.Find<QComboBox>("FormatBox")->currentText(), QStringLiteral("Python"));
    QCOMPARE(again.Find<QLineEdit>("NameEdit")->text(), QStringLiteral("laufband"));
    QVERIFY(again.MemoText().startsWith(QStringLiteral("laufband = bytes((")));
}

// What each format writes, copied and pasted back into a cleared picture, gives the frames again.
void FormatsTest::everyFormatPastesBack()
{
    RunningZarnit zarnit;
    Draw(zarnit, 0, 0);
    Draw(zarnit, 9, 17);
    Item(zarnit, "BildDuplizieren1")->trigger();
    Draw(zarnit, 20, 31);
    const Frames before = zarnit.Form1().Document().AllFrames();
    for (const TextFormatInfo &info : AllTextFormats()) {
        ChooseFormat(zarnit, info.format);
        Item(zarnit, "DataZeilenKopieren1")->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Bild2")));
        Item(zarnit, "BildEntfernen1")->trigger();
        zarnit.Find<QPushButton>("BitBtn2")->click();
        Item(zarnit, "DataZeilenEinfuegen1")->trigger();
        const Frames &after = zarnit.Form1().Document().AllFrames();
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            QCOMPARE(RowsOf(after[i].picture), RowsOf(before[i].picture));
    }
}

void FormatsTest::exportWritesTheChosenFormat()
{
    RunningZarnit zarnit;
    Draw(zarnit, 3, 4);
    ChooseFormat(zarnit, TextFormat::CArray);
    const QString path = folder_.filePath(QStringLiteral("bild.h"));
    PictureDocument &document = zarnit.Form1().Document();
    // A drawn cell, every cell and none: the file is a C text that reads back to the very picture.
    for (const bool invert : {false, true, true}) {
        if (invert)
            document.Invert();
        const TBitImage exported = document.Picture();
        QVERIFY(MessageOf([&] {
                    QVERIFY(zarnit.Form1().Files().ExportTo(path, zarnit.Form4().Output()));
                }).isEmpty());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("#include <stdint.h>\r\n\r\nconst uint8_t bild[] = {\r\n    0x"));
        QVERIFY(bytes.endsWith("\r\n};\r\n"));
        const DataParseResult read = ParseDataText(bytes.toStdString(), document.Options());
        QVERIFY2(read.ok, read.error.c_str());
        QCOMPARE(RowsOf(read.frames.front().picture), RowsOf(exported));
        QVERIFY(zarnit.Find<QLabel>("NoticePanel")->text().contains(QStringLiteral("bild.h")));
    }

    // A folder that is a file: a German message, and nothing written.
    QFile blocker(folder_.filePath(QStringLiteral("kein-ordner")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString impossible = folder_.filePath(QStringLiteral("kein-ordner/bild.h"));
    const QString message =
        MessageOf([&] { QVERIFY(!zarnit.Form1().Files().ExportTo(impossible, zarnit.Form4().Output())); });
    QCOMPARE(message,
             QStringLiteral("Zarnit: Die Datei „%1“ kann nicht gespeichert werden: Ein Teil des Pfads "
                            "ist kein Ordner.")
                 .arg(QDir::toNativeSeparators(impossible)));
    QVERIFY(!QFile::exists(impossible));
    QCOMPARE(blocker.size(), 0);
}

// The pattern's text in the chosen format; the view of a display that reads mirrored and left to
// right picked; the boxes set to match, said in the status bar and, kept as the default, checked
// at the next start. Trim stays the user's.
void FormatsTest::displaySetupSetsTheBoxes()
{
    {
        RunningZarnit zarnit;
        ChooseFormat(zarnit, TextFormat::BasicHex);
        zarnit.Find<QCheckBox>("CheckBox2")->click();
        zarnit.Find<QCheckBox>("CheckBox3")->click();
        const auto readings = AllReadings();
        const int seen = static_cast<int>(std::find_if(readings.begin(), readings.end(),
                                                       [](const DisplayReading &reading) {
                                                           return reading.mirror && !reading.mirrorBits &&
                                                                  reading.columnOrder;
                                                       }) -
                                          readings.begin());
        std::string pattern;
        auto answering = AnswerNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DisplaySetupDialog *>(modal);
            pattern = dialog->PatternText();
            dialog->ChooseView(seen);
            dialog->findChild<QCheckBox *>(QStringLiteral("KeepAsDefault"))->setChecked(true);
            dialog->accept();
        });
        Item(zarnit, "AnzeigeEinrichten1")->trigger();
        OutputFormat hex;
        hex.format = TextFormat::BasicHex;
        QCOMPARE(pattern, BuildFramesText({Frame{SetupPattern(), Frame::DefaultDuration}},
                                          DataOptions{false, false, true, false}, hex));
        const DataOptions now = zarnit.Form1().Document().Options();
        QVERIFY(now.mirror && now.trim && !now.mirrorBits && now.columnOrder);
        QVERIFY(zarnit.Find<QCheckBox>("CheckBox1")->isChecked() &&
                !zarnit.Find<QCheckBox>("CheckBox3")->isChecked());
        QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(),
                 QStringLiteral("Anzeige eingerichtet: „Spiegeln“ an, „Bytes intern spiegeln“ aus, "
                                "„Spaltenreihenfolge invertieren“ an."));
    }
    RunningZarnit again;
    const DataOptions started = again.Form1().Document().Options();
    QVERIFY(started.mirror && !started.trim && !started.mirrorBits && started.columnOrder);
    QVERIFY(again.Find<QCheckBox>("CheckBox4")->isChecked());
    QCOMPARE(again.MemoText(), FreshText(again));
}

QTEST_MAIN(FormatsTest)
#include "test_formats.moc"
