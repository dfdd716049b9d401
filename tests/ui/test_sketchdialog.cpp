// Tests of "Programm für die Anzeige…": the sketch it saves is the command line's for the same
// picture and choices, where it goes, what it refuses, and the choices kept between runs.
#include "PictureFixture.h"
#include "ZarnitTestSupport.h"
#include "document/PictureDocument.h"
#include "io/ImageFileIo.h"
#include "io/SignSettings.h"
#include "io/UserSettings.h"
#include "windows/DisplaySketchDialog.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Registers SignChoices with Qt's meta-type system, so QTest data columns can hold it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(SignChoices)

// A failed comparison names the choices.
char *toString(const SignChoices &choices)
{
    // QTest uses this overload to print both sides when a QCOMPARE of two SignChoices fails. It
    // prints the display's command name, the count, the board's command name, the speed with "/s"
    // and the brightness, in that order. The buffer comes from QTest::toString, so QTest frees it
    // as it does its own.
    return QTest::toString(QStringLiteral("%1 %2, %3, %4/s, %5")
                               .arg(QLatin1String(InfoOf(choices.display).commandName))
                               .arg(choices.count)
                               .arg(QLatin1String(InfoOf(choices.board).commandName))
                               .arg(choices.speed)
                               .arg(choices.brightness));
}

namespace {

// Searches every descendant of the dialog, not only its direct children, for a control of that
// type and object name. It returns null when none matches.
template <class Control> Control *Find(QWidget &dialog, const char *name)
{
    return dialog.findChild<Control *>(QLatin1String(name));
}

// The choices in the order the dialog shows them.
SignChoices Made(SignDisplay display, int count, SignBoard board, int speed, int brightness)
{
    // Every field is set after default construction, so the result does not depend on SignChoices'
    // own defaults.
    SignChoices made;
    made.display = display;
    made.count = count;
    made.board = board;
    made.speed = speed;
    made.brightness = brightness;
    return made;
}

// Sets the dialog's controls to the choices, as a user would pick them one after another.
void Choose(DisplaySketchDialog &dialog, const SignChoices &choices)
{
    // The position of a display in AllSignDisplays is used as its index in the "Display" combo
    // box, and the same holds for boards. A value not found in the list leaves the combo box as it
    // was.
    const auto &displays = AllSignDisplays();
    const auto &boards = AllSignBoards();
    for (std::size_t i = 0; i < displays.size(); ++i)
        if (displays[i].display == choices.display)
            Find<QComboBox>(dialog, "Display")->setCurrentIndex(int(i));
    // The count is set after the display, because a switch of display resets the count's value and
    // range (see countAndSizeFollowTheDisplay). If the count were set first, the switch would
    // overwrite it.
    Find<QSpinBox>(dialog, "Count")->setValue(choices.count);
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i].board == choices.board)
            Find<QComboBox>(dialog, "Board")->setCurrentIndex(int(i));
    // A QSpinBox clamps a value outside its range. The QCOMPARE with Choices() that follows Choose
    // shows any such clamping.
    Find<QSpinBox>(dialog, "Speed")->setValue(choices.speed);
    Find<QSpinBox>(dialog, "Brightness")->setValue(choices.brightness);
}

// The command line's arguments for the choices.
QStringList SketchArguments(const SignChoices &choices)
{
    // Only MAX7219 gets "--modules"; every other display, here P10, gets "--panels". For example,
    // Made(Max7219, 4, UnoNano, 10, 4) gives "--sketch", the display's name, "--modules", "4",
    // "--board", the board's name, "--speed", "10", "--brightness", "4".
    const bool modules = choices.display == SignDisplay::Max7219;
    return {"--sketch",
            QString::fromLatin1(InfoOf(choices.display).commandName),
            modules ? "--modules" : "--panels",
            QString::number(choices.count),
            "--board",
            QString::fromLatin1(InfoOf(choices.board).commandName),
            "--speed",
            QString::number(choices.speed),
            "--brightness",
            QString::number(choices.brightness)};
}

// Each flag that appears in the arguments turns on the matching DataOptions field: mirror, trim,
// mirror-bits, left-to-right. The same list later goes to the command line, so the document and
// the command line see the same options.
DataOptions OptionsOf(const QStringList &arguments)
{
    return {arguments.contains("--mirror"), arguments.contains("--trim"), arguments.contains("--mirror-bits"),
            arguments.contains("--left-to-right")};
}

// With a dot between thousands, worked out here rather than by a locale.
QString Grouped(long long number)
{
    // Dots are inserted every three digits from the right end. For 30726 (five digits) the loop
    // inserts at 2, giving "30.726". For 1234567 it inserts at 4 and then at 1, giving
    // "1.234.567". A number of three digits or fewer gets no dot, because the loop needs at > 0.
    QString digits = QString::number(number);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array. The comparison that uses it then fails
    // with a difference instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Frames of the given size, their cells a pattern that no trimming or mirroring leaves unchanged.
Frames Pattern(int count, int width, int height)
{
    // The durations 100, 250 and 30 repeat in that order over the frames.
    Frames frames;
    const int durations[] = {100, 250, 30};
    for (int k = 0; k < count; ++k) {
        TBitImage picture;
        picture.SetWidth(width);
        picture.SetHeight(height);
        // In frame k, column x sets row (x·(k+1)) mod height, so each frame has its own slope. For
        // example, k = 0, x = 9 and height 8 give row 1. Columns 0 and 1 and the last three
        // columns stay clear, which gives trimming something to cut. The height must not be zero,
        // because of the modulo.
        for (int x = 2; x < width - 3; ++x)
            picture.SetPixel(x, (x * (k + 1)) % height, 1);
        // An extra cell at the top of column 2 breaks the symmetry, so mirroring changes the
        // picture.
        picture.SetPixel(2, 0, 1);
        frames.push_back({picture, durations[k % 3]});
    }
    return frames;
}

} // namespace

class SketchDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The whole run fails if the shared preparation fails or the temporary folder could not be
    // made. folder_ is shared by every test of the class.
    void initTestCase() { QVERIFY(PrepareOnce() && folder_.isValid()); }
    // Each test starts without kept choices.
    void init() { UserSettings().clear(); }
    void savesWhatTheCommandLineWrites_data();
    void savesWhatTheCommandLineWrites();
    void theSketchGoesIntoAFolderOfItsName_data();
    void theSketchGoesIntoAFolderOfItsName();
    void anExistingSketchIsReplacedOnlyWhenConfirmed_data();
    void anExistingSketchIsReplacedOnlyWhenConfirmed();
    void countAndSizeFollowTheDisplay_data();
    void countAndSizeFollowTheDisplay();
    void aDocumentTooLargeForTheBoardIsNotSaved_data();
    void aDocumentTooLargeForTheBoardIsNotSaved();
    void theChoicesAreKeptForTheNextTime();
    void keptChoicesOutOfRangeAreTheDefaults_data();
    void keptChoicesOutOfRangeAreTheDefaults();
    void theFileMenuOpensItAndNamesTheFileSaved();

private:
    // This folder is removed with the test object. Tests that write into it under a fixed name
    // remove their sketch again afterwards.
    QTemporaryDir folder_;
};

void SketchDialogTest::savesWhatTheCommandLineWrites_data()
{
    QTest::addColumn<SignChoices>("choices");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The rows vary the display, the board, the options and the frame count. One frame goes to the
    // command line as PBM and several frames go as GIF.
    QTest::newRow("still, on four modules")
        << Made(SignDisplay::Max7219, 4, SignBoard::UnoNano, 10, 4) << QStringList() << 1 << 32 << 8;
    // 90 columns on three modules: the picture is wider than the display.
    QTest::newRow("banner, mirrored and trimmed") << Made(SignDisplay::Max7219, 3, SignBoard::Mega2560, 37, 0)
                                                  << QStringList{"--mirror", "--trim"} << 1 << 90 << 16;
    QTest::newRow("frames on two panels") << Made(SignDisplay::P10, 2, SignBoard::UnoNano, 100, 15)
                                          << QStringList{"--mirror-bits", "--left-to-right"} << 3 << 64 << 32;
    QTest::newRow("frames wider than the panel")
        << Made(SignDisplay::P10, 1, SignBoard::Mega2560, 1, 9) << QStringList{"--trim"} << 2 << 48 << 24;
}

void SketchDialogTest::savesWhatTheCommandLineWrites()
{
    QFETCH(SignChoices, choices);
    QFETCH(QStringList, options);
    QFETCH(int, frames);
    QFETCH(int, width);
    QFETCH(int, height);
    // The document is given the same options as the command line arguments, so both build from the
    // same data options.
    PictureDocument document(OptionsOf(options));
    const Frames drawn = Pattern(frames, width, height);
    document.ReplaceFrames(drawn, QStringLiteral("Bildfolge"));

    // This QCOMPARE checks that every control took its value before anything is saved. A clamped
    // or ignored value shows up here and not as a differing file.
    DisplaySketchDialog dialog(document);
    Choose(dialog, choices);
    QCOMPARE(dialog.Choices(), choices);
    const QString chosen = folder_.filePath(QStringLiteral("gleich.ino"));
    QString suggested;
    // SetPathQuestion replaces the file dialog. The lambda keeps the suggestion and answers with
    // gleich.ino in the shared folder.
    dialog.SetPathQuestion([&](const QString &suggestion) {
        suggested = suggestion;
        return chosen;
    });
    QTest::mouseClick(Find<QPushButton>(dialog, "Save"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The suggestion is anzeige.ino even though the document is named "Bildfolge".
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("anzeige.ino"));
    // The sketch goes into a folder named after it: gleich.ino becomes gleich/gleich.ino.
    const QString written = folder_.filePath(QStringLiteral("gleich/gleich.ino"));
    QCOMPARE(dialog.SavedPath(), written);

    // The same frames as a file the command line reads: a GIF keeps every frame and its duration.
    const QString picture =
        folder_.filePath(frames > 1 ? QStringLiteral("bild.gif") : QStringLiteral("bild.pbm"));
    // WritePictureFile returns an empty string on success and its error text otherwise.
    QCOMPARE(WritePictureFile(picture, drawn, frames > 1 ? "gif" : "pbm"), QString());
    QProcess convert;
    // ZARNIT_CONVERT names the command line program. The arguments are the sketch choices, the
    // data options, the document's height, the output file and the picture.
    convert.start(QStringLiteral(ZARNIT_CONVERT),
                  SketchArguments(choices) + options +
                      QStringList{"--height", QString::number(height), "-o",
                                  folder_.filePath(QStringLiteral("befehl.ino")), picture});
    // Waits at most 20000 ms, so a hanging program fails the test instead of blocking it.
    QVERIFY(convert.waitForFinished(20000));
    QCOMPARE(convert.exitCode(), 0);
    // Empty standard error means the command line reported nothing, not even a warning.
    QCOMPARE(convert.readAllStandardError(), QByteArray());
    const QByteArray sketch = Contents(written);
    // Requires real sketch content, so two empty or unreadable files cannot pass the equality
    // check below.
    QVERIFY(sketch.contains("void setup()"));
    QCOMPARE(sketch, Contents(folder_.filePath(QStringLiteral("befehl.ino"))));
    // Every row writes gleich/gleich.ino. Removing the file keeps the next row from finding it
    // there and being asked whether to replace it.
    QVERIFY(QFile::remove(written));
}

void SketchDialogTest::theSketchGoesIntoAFolderOfItsName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written"); // empty: refused
    QTest::addColumn<QString>("message");
    // The accepted names use ASCII letters, digits, hyphens and inner underscores. A missing or
    // upper-case extension becomes ".ino".
    QTest::newRow("a name") << "ordner/lauf.ino"
                            << "ordner/lauf/lauf.ino" << QString();
    QTest::newRow("in a folder of its name") << "lauf/lauf.ino"
                                             << "lauf/lauf.ino" << QString();
    QTest::newRow("without .ino") << "ordner/text-2"
                                  << "ordner/text-2/text-2.ino" << QString();
    QTest::newRow("with .INO") << "ordner/Gross_1.INO"
                               << "ordner/Gross_1/Gross_1.ino" << QString();
    // Refusal messages quote the name without its extension.
    QTest::newRow("a space") << "ordner/mein lauf.ino" << QString() << "„mein lauf“ taugt nicht als Name";
    QTest::newRow("an umlaut") << "ordner/grüße.ino" << QString() << "„grüße“ taugt nicht als Name";
    QTest::newRow("an underscore first") << "ordner/_lauf.ino" << QString() << "„_lauf“ taugt nicht als Name";
    // Only the shared part of the message is checked, not the quoted 64 letters.
    QTest::newRow("64 characters") << "ordner/" + QString(64, QLatin1Char('a')) + ".ino" << QString()
                                   << "taugt nicht als Name";
    // datei.txt is a file, so no folder can be made under it and saving must fail.
    QTest::newRow("under a file") << "datei.txt/lauf.ino" << QString() << "kann nicht gespeichert werden";
}

void SketchDialogTest::theSketchGoesIntoAFolderOfItsName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, message);
    // Each row gets its own folder, so rows never see each other's files. datei.txt is made in
    // every row, so the listing below always expects it.
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("datei.txt")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PictureDocument document;
    DisplaySketchDialog dialog(document);
    dialog.SetPathQuestion([&](const QString &) { return folder.filePath(chosen); });
    // MessageOf's result is used as the text of any message the click showed, empty when none was
    // shown.
    const QString shown =
        MessageOf([&] { QTest::mouseClick(Find<QPushButton>(dialog, "Save"), Qt::LeftButton); });
    // contains() with an empty message is always true. The next line then requires that accepted
    // rows showed no message at all.
    QVERIFY2(shown.contains(message), qPrintable(shown));
    QCOMPARE(shown.isEmpty(), message.isEmpty());
    // A refused name must leave the dialog not accepted.
    QCOMPARE(dialog.result(), int(written.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    // Only the file named, nothing beside it; or nothing at all.
    QStringList files;
    // Lists every file in every subfolder, relative to the temporary folder and sorted. It must
    // hold datei.txt plus at most the written sketch, so a refusal leaves no file behind.
    QDirIterator found(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(folder.path()).relativeFilePath(found.next());
    files.sort();
    QStringList expected{"datei.txt"};
    if (!written.isEmpty())
        expected << written;
    expected.sort();
    QCOMPARE(files, expected);
    if (!written.isEmpty())
        QCOMPARE(dialog.SavedPath(), folder.filePath(written));
}

void SketchDialogTest::anExistingSketchIsReplacedOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("existing"); // made before saving, holding "alt"
    QTest::addColumn<int>("answer");       // to the question, should one come
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("replaced");
    // The expected text uses the platform's separators, so it matches on every system.
    const QString question =
        QStringLiteral("„%1“ gibt es schon. Ersetzen?").arg(QDir::toNativeSeparators("lauf/lauf.ino"));
    // Choosing lauf.ino beside an existing lauf/lauf.ino asks before replacing. "Yes" replaces the
    // file and "No" keeps "alt".
    QTest::newRow("beside its folder, Ja") << "lauf.ino"
                                           << "lauf/lauf.ino" << int(QMessageBox::Yes) << question << true;
    QTest::newRow("beside its folder, Nein") << "lauf.ino"
                                             << "lauf/lauf.ino" << int(QMessageBox::No) << question << false;
    // The file dialog has asked already.
    QTest::newRow("the file itself") << "lauf/lauf.ino"
                                     << "lauf/lauf.ino" << int(QMessageBox::No) << QString() << true;
    // Another file in the sketch folder is no conflict: no question is asked, and lauf/lauf.ino is
    // written fresh.
    QTest::newRow("another file in its folder")
        << "lauf.ino"
        << "lauf/notiz.txt" << int(QMessageBox::No) << QString() << true;
}

void SketchDialogTest::anExistingSketchIsReplacedOnlyWhenConfirmed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    // Creates the existing file's folder, e.g. "lauf", before writing "alt" into the file.
    QVERIFY(QDir(folder.path()).mkpath(QFileInfo(existing).path()));
    QCOMPARE(WriteWholeFile(folder.filePath(existing), "alt"), QString());
    PictureDocument document;
    DisplaySketchDialog dialog(document);
    dialog.SetPathQuestion([&](const QString &) { return folder.filePath(chosen); });
    QString asked;
    // The handler is kept in a local for the rest of the test. It checks the box's name and its
    // default button, records the text and clicks the row's answer. If no box opens, asked stays
    // empty, which matches the rows without a question.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QCOMPARE(box->objectName(), QStringLiteral("SketchOverwriteQuestion"));
        // "No" as default means that pressing Return keeps the existing file.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        asked = box->text();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    QTest::mouseClick(Find<QPushButton>(dialog, "Save"), Qt::LeftButton);
    QCOMPARE(asked, question);
    QCOMPARE(dialog.result(), int(replaced ? QDialog::Accepted : QDialog::Rejected));
    // On replacement, the file must equal what BuildDisplaySketch makes from the document and the
    // dialog's choices.
    QCOMPARE(Contents(folder.filePath(QStringLiteral("lauf/lauf.ino"))),
             replaced ? QByteArray::fromStdString(
                            BuildDisplaySketch(document.AllFrames(), document.Options(), dialog.Choices()))
                      : QByteArray("alt"));
}

void SketchDialogTest::countAndSizeFollowTheDisplay_data()
{
    // Index 0 is MAX7219 and 1 is P10, as the checks on the item texts below show.
    QTest::addColumn<int>("display"); // index in the combo box
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("firstWire"); // the board's pin for the display's data in
    // Modules are 8 wide, so 4 modules give 32 columns, and the height is the document's 8 rows.
    QTest::newRow("4 modules, 8 rows")
        << 0 << 4 << 0 << 8 << "Module je Reihe:" << 32 << "Anzeige: 32 × 8 Punkte"
        << "11";
    // 32 modules at 8 columns each give 256 columns. With 32 rows the display is 256 × 32.
    QTest::newRow("32 modules, 32 rows, Mega")
        << 0 << 32 << 1 << 32 << "Module je Reihe:" << 32 << "Anzeige: 256 × 32 Punkte"
        << "51";
    // One P10 panel is 32 × 16, so a picture of 8 rows still fills a 16-row panel.
    QTest::newRow("1 panel, 8 rows") << 1 << 1 << 0 << 8 << "Panels nebeneinander:" << 8
                                     << "Anzeige: 32 × 16 Punkte"
                                     << "11";
    // 24 rows need two rows of 16-row panels, so 8 panels give 256 × 32.
    QTest::newRow("8 panels, 24 rows, Mega")
        << 1 << 8 << 1 << 24 << "Panels nebeneinander:" << 8 << "Anzeige: 256 × 32 Punkte"
        << "51";
}

void SketchDialogTest::countAndSizeFollowTheDisplay()
{
    QFETCH(int, display);
    QFETCH(int, count);
    QFETCH(int, board);
    QFETCH(int, height);
    QFETCH(QString, caption);
    QFETCH(int, most);
    QFETCH(QString, size);
    QFETCH(QString, firstWire);
    PictureDocument document;
    // The height is set before the dialog opens, because the size shown follows the document's
    // height.
    document.SetHeight(height);
    DisplaySketchDialog dialog(document);
    auto *displays = Find<QComboBox>(dialog, "Display");
    QCOMPARE(displays->count(), 2);
    QCOMPARE(displays->itemText(0), QStringLiteral("MAX7219-Module (8×8)"));
    QCOMPARE(displays->itemText(1), QStringLiteral("P10-Panels (32×16, HUB12)"));
    auto *boards = Find<QComboBox>(dialog, "Board");
    QCOMPARE(boards->itemText(0), QStringLiteral("Arduino Uno/Nano"));
    QCOMPARE(boards->itemText(1), QStringLiteral("Arduino Mega 2560"));
    // From the other display, so that the switch itself sets caption and range.
    displays->setCurrentIndex(1 - display);
    displays->setCurrentIndex(display);
    boards->setCurrentIndex(board);
    auto *counter = Find<QSpinBox>(dialog, "Count");
    // After a switch the count starts at 4 for modules and at 1 for panels.
    QCOMPARE(counter->value(), display == 0 ? 4 : 1);
    QCOMPARE(Find<QLabel>(dialog, "CountLabel")->text(), caption);
    QCOMPARE(counter->minimum(), 1);
    QCOMPARE(counter->maximum(), most);
    // The row's counts lie within the maximum, so no clamping changes the size shown.
    counter->setValue(count);
    QCOMPARE(Find<QLabel>(dialog, "SignSize")->text(), size);

    auto *wiring = Find<QTableWidget>(dialog, "Wiring");
    QCOMPARE(wiring->horizontalHeaderItem(0)->text(), QStringLiteral("Board-Pin"));
    QCOMPARE(wiring->horizontalHeaderItem(1)->text(), QStringLiteral("Anzeige-Pin"));
    QCOMPARE(wiring->editTriggers(), QAbstractItemView::NoEditTriggers);
    // SignWiring gives the expected rows for the current choices. Each table row must show the
    // same board pin and display pin.
    const std::vector<SignWire> wires = SignWiring(dialog.Choices());
    QCOMPARE(wiring->rowCount(), int(wires.size()));
    for (int row = 0; row < wiring->rowCount(); ++row) {
        QCOMPARE(wiring->item(row, 0)->text(), QString::fromStdString(wires[std::size_t(row)].boardPin));
        QCOMPARE(wiring->item(row, 1)->text(), QString::fromStdString(wires[std::size_t(row)].displayPin));
    }
    // Only the start of the first board pin is checked against the row data. The full text comes
    // from SignWiring.
    QVERIFY(wiring->item(0, 0)->text().startsWith(firstWire));
}

void SketchDialogTest::aDocumentTooLargeForTheBoardIsNotSaved_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("dataBytes"); // the pictures' four bytes a column and two a duration
    QTest::addColumn<bool>("fitsTheUno");
    QTest::addColumn<bool>("fitsTheMega");
    // Four bytes a column and two a duration: 3 × 4096 × 4 + 3 × 2 = 49.158.
    QTest::newRow("3 frames of 4096 columns") << 3 << 4096 << "49.158" << false << false;
    // 3 × 2560 × 4 + 3 × 2 = 30.726. This fits the Mega but not the Uno.
    QTest::newRow("3 frames of 2560 columns") << 3 << 2560 << "30.726" << false << true;
    // One frame counts no duration bytes: 4096 × 4 = 16.384.
    QTest::newRow("1 frame of 4096 columns") << 1 << 4096 << "16.384" << true << true;
}

void SketchDialogTest::aDocumentTooLargeForTheBoardIsNotSaved()
{
    QFETCH(int, frames);
    QFETCH(int, width);
    QFETCH(QString, dataBytes);
    QFETCH(bool, fitsTheUno);
    QFETCH(bool, fitsTheMega);
    PictureDocument document;
    document.ReplaceFrames(Pattern(frames, width, 32), QStringLiteral("Bildfolge"));
    DisplaySketchDialog dialog(document);
    auto *boards = Find<QComboBox>(dialog, "Board");
    auto *fault = Find<QLabel>(dialog, "RoomFault");
    auto *flash = Find<QLabel>(dialog, "FlashUse");
    auto *save = Find<QPushButton>(dialog, "Save");
    // The Uno at the start, then the Mega, then the Uno again: the dialog follows each switch.
    for (const int board : {0, 1, 0}) {
        boards->setCurrentIndex(board);
        const bool fits = board == 0 ? fitsTheUno : fitsTheMega;
        const SignChoices choices = dialog.Choices();
        QCOMPARE(choices.board, board == 0 ? SignBoard::UnoNano : SignBoard::Mega2560);
        const QString context = QStringLiteral("board %1").arg(board);
        // Save is enabled, and the fault label hidden, exactly when the frames fit.
        QVERIFY2(save->isEnabled() == fits, qPrintable(context));
        QVERIFY2(fault->isHidden() == fits, qPrintable(context));
        // The label shows RoomFault's text: empty when the frames fit, and otherwise starting with
        // "Zu groß für" and the board's caption.
        QCOMPARE(fault->text(),
                 QString::fromStdString(RoomFault(document.AllFrames(), document.Options(), choices)));
        QCOMPARE(fault->text().isEmpty(), fits);
        QCOMPARE(fault->text().startsWith(QStringLiteral("Zu groß für %1:").arg(boards->currentText())),
                 !fits);
        QCOMPARE(flash->styleSheet().contains(QLatin1String("red")), !fits);
        // The board's room comes from RoomOf and is grouped here with dots the way the label shows
        // it.
        const long long room = RoomOf(document.AllFrames(), document.Options(), choices).roomBytes;
        QCOMPARE(flash->text(),
                 QStringLiteral("Daten: %1 von %2 Bytes im Flash").arg(dataBytes, Grouped(room)));
    }
}

void SketchDialogTest::theChoicesAreKeptForTheNextTime()
{
    PictureDocument document;
    const SignChoices chosen = Made(SignDisplay::P10, 3, SignBoard::Mega2560, 55, 12);
    {
        DisplaySketchDialog first(document);
        // init cleared the kept choices, so the first dialog starts from the defaults.
        QCOMPARE(first.Choices(), SignChoices());
        Choose(first, chosen);
        // The dialog is cancelled, yet the choices are kept for the next one.
        QTest::mouseClick(Find<QPushButton>(first, "Cancel"), Qt::LeftButton);
        QCOMPARE(first.result(), int(QDialog::Rejected));
    }
    DisplaySketchDialog second(document);
    QCOMPARE(second.Choices(), chosen);
    // The second dialog follows the kept display in its caption and count range too, not only in
    // its values.
    QCOMPARE(Find<QLabel>(second, "CountLabel")->text(), QStringLiteral("Panels nebeneinander:"));
    QCOMPARE(Find<QSpinBox>(second, "Count")->maximum(), 8);
}

void SketchDialogTest::keptChoicesOutOfRangeAreTheDefaults_data()
{
    QTest::addColumn<QVariantList>("kept"); // display, count, board, speed, brightness as the file holds them
    QTest::addColumn<SignChoices>("loaded");
    // Speed 100 and brightness 0 lie at the ends of their ranges and are kept.
    QTest::newRow("all in range") << QVariantList{"p10", 8, "mega", 100, 0}
                                  << Made(SignDisplay::P10, 8, SignBoard::Mega2560, 100, 0);
    // 32 is more than the 8 panels allowed, so the count becomes the panels' default, 1. Speed 1
    // and brightness 15 are kept.
    QTest::newRow("modules' count for panels")
        << QVariantList{"p10", 32, "uno", 1, 15} << Made(SignDisplay::P10, 1, SignBoard::UnoNano, 1, 15);
    // Each value falls back on its own: an unknown display becomes MAX7219, and the count 32,
    // valid for modules, is kept with the rest.
    QTest::newRow("unknown display") << QVariantList{"lcd", 32, "mega", 10, 4}
                                     << Made(SignDisplay::Max7219, 32, SignBoard::Mega2560, 10, 4);
    // An unknown board becomes Uno/Nano, and an empty count becomes the modules' default, 4.
    QTest::newRow("unknown board, no count") << QVariantList{"max7219", "", "due", 20, 5}
                                             << Made(SignDisplay::Max7219, 4, SignBoard::UnoNano, 20, 5);
    // Count 0, speed 101 and brightness 16 each fall back, to 4, 10 and 4.
    QTest::newRow("numbers out of range") << QVariantList{"max7219", 0, "uno", 101, 16}
                                          << Made(SignDisplay::Max7219, 4, SignBoard::UnoNano, 10, 4);
    // Text where a number belongs, and a negative brightness, also give the defaults.
    QTest::newRow("no numbers") << QVariantList{"max7219", "vier", "uno", "schnell", -1}
                                << Made(SignDisplay::Max7219, 4, SignBoard::UnoNano, 10, 4);
}

void SketchDialogTest::keptChoicesOutOfRangeAreTheDefaults()
{
    QFETCH(QVariantList, kept);
    QFETCH(SignChoices, loaded);
    const char *keys[] = {"Anzeige", "Anzahl", "Board", "Tempo", "Helligkeit"};
    {
        // The settings object lives in its own block, so it is destroyed, and its values written,
        // before LoadSignChoices reads them.
        QSettings settings = UserSettings();
        for (int i = 0; i < 5; ++i)
            settings.setValue(QStringLiteral("Anzeigeprogramm/") + keys[i], kept[i]);
    }
    // Checks both the loader and the dialog that starts from it.
    QCOMPARE(LoadSignChoices(), loaded);
    PictureDocument document;
    QCOMPARE(DisplaySketchDialog(document).Choices(), loaded);
}

void SketchDialogTest::theFileMenuOpensItAndNamesTheFileSaved()
{
    // Runs the whole program and opens the dialog through its menu, not by constructing it.
    RunningZarnit zarnit;
    zarnit.Form1().Document().Replace(PictureFromRows(8, {"#......#", ".#....#."}, 8),
                                      QStringLiteral("Bild"));
    const QString chosen = folder_.filePath(QStringLiteral("menue.ino"));
    bool opened = false;
    // Only a DisplaySketchDialog is answered. Any other modal leaves opened false and the test
    // fails at the check that follows.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<DisplaySketchDialog *>(modal);
        opened = dialog != nullptr;
        if (!dialog)
            return;
        dialog->SetPathQuestion([&](const QString &) { return chosen; });
        QTest::mouseClick(Find<QPushButton>(*dialog, "Save"), Qt::LeftButton);
    });
    // Triggering the action opens the dialog modally; the handler above saves and closes it.
    zarnit.Form1().findChild<QAction *>(QStringLiteral("ProgrammFuerAnzeige1"))->trigger();
    QVERIFY(opened);
    const QString written = folder_.filePath(QStringLiteral("menue/menue.ino"));
    // No choices were kept since init, so the sketch is built with the default SignChoices.
    QCOMPARE(Contents(written),
             QByteArray::fromStdString(BuildDisplaySketch(
                 zarnit.Form1().Document().AllFrames(), zarnit.Form1().Document().Options(), SignChoices())));
    // After saving, the notice panel names the saved file with the platform's separators.
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(),
             QStringLiteral("Programm gespeichert als „%1“").arg(QDir::toNativeSeparators(written)));
}

QTEST_MAIN(SketchDialogTest)
#include "test_sketchdialog.moc"
