// Runs the built program in a real X server (Xvfb with openbox) and drives it as a user would:
// a PNG from another program through the clipboard, the text copied out of the output window,
// the exported picture read back, drawing with undo and redo, the drawing tools and the selection
// by their keys, a file named on the command line, Data lines pasted, both ways of ending the
// program, with and without unsaved changes, and a program killed in the middle of its work and
// started again.
#include "formats/RecoveryFile.h"
#ifdef ZARNIT_SIMULATED_SIGN
#include "SerialBridge.h"
#include "SignModels.h"
#include "SketchBuild.h"
#endif
#include "model/CellShapes.h"
#include "text/DataText.h"
#include "widgets/GridGeometry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

constexpr const char *EmptyLine = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";

// Retries until the check holds or about that many seconds have passed.
bool Eventually(const std::function<bool()> &check, int seconds = 10)
{
    for (int attempt = 0; attempt < 10 * seconds; ++attempt) {
        if (check())
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void importCopyOutExportAndExit();
    void closeButtonEndsTheProgram();
    void drawUndoRedoPasteAndCloseWithChanges();
    void fileArgumentOpensAtStart();
    void textDialogWritesAWord();
    void fileCommandsThroughTheirDialogs();
    void framesDuplicatedDrawnAndCopied();
    void formatSwitchedAndCopied();
    void killedRestoredAndDiscarded();
    void aSecondProgramLeavesTheFirstsWorkAlone();
    void aFileNamedAtTheStartLeavesRestoredWorkAlone();
    void toolsDrawFillSelectAndMove();
    void eightRowsDrawnAndCopied();
    void aDrawnCellAppearsOnASimulatedSign();

private:
    QProcessEnvironment Environment() const;
    // Runs an X client to its end and returns what it printed.
    QByteArray Run(const QString &program, const QStringList &arguments, const QByteArray &input = {});
    bool StartZarnit(const QStringList &arguments = {}, const QString &title = QStringLiteral("Zarnit V0.3"));
    QString WindowId(const QString &title, int seconds = 10);
    void Activate(const QString &title);
    // The output window's text as a user copies it out (select all, copy), once it is as expected;
    // what it last was otherwise.
    QString CopiedOutput(const std::function<bool(const QString &)> &expected);
    QString CopiedOutput(const QStringList &expected);
    // The lines "Data-Zeilen kopieren" puts on the clipboard, ending in CR LF, once they are as
    // expected; what they last were otherwise.
    QStringList CopiedDataLines(const QStringList &expected);
    // The xdotool command that puts the pointer on a point of the main window's client area, or on
    // the cell's centre.
    QStringList PointerToClient(QPoint point);
    QStringList PointerToCell(int column, int row);
    void ClickCell(int column, int row);
    // Press on the first cell, a move half-way, a move to the second cell, release.
    void DragCells(QPoint from, QPoint to);
    // Closes the window as its title bar's close button does; whether the program then ended well.
    bool ClosedByWindowManager(const QString &title);
    // Where the programs keep their recovery files, and the ones there.
    QString RecoveryFolder() const { return scratch_.filePath(QStringLiteral("state/zarnit")); }
    QStringList RecoveryFiles() const;
    // Whether, within a few seconds, the one recovery file holds the shown picture with exactly these
    // cells set.
    bool KeptOnDisk(const QList<QPoint> &cells) const;
    // Kills the program as a crash would, with no chance to tidy up.
    void Kill(QProcess &process);
    // Answers the question about left-over work with the keys; false when no such question came.
    bool AnswerRecoveryQuestion(const QString &title, const char *keys);

    QString display_;
    QTemporaryDir scratch_;
    QProcess server_;
    QProcess windowManager_;
    QProcess zarnit_;
};

QProcessEnvironment RealWindowTest::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch_.path());
    // The format chosen here is kept in the test's own settings, never the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch_.filePath(QStringLiteral("settings")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), scratch_.filePath(QStringLiteral("state")));
    return environment;
}

QByteArray RealWindowTest::Run(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000))
        process.kill();
    return process.readAllStandardOutput();
}

void RealWindowTest::initTestCase()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "xclip"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed; scripts/install-deps.sh installs it")
                                 .arg(QLatin1String(tool))));
    QVERIFY(scratch_.isValid());
    // The first display number that no other X server holds.
    int number = 91;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    display_ = QStringLiteral(":%1").arg(number);
    server_.start(QStringLiteral("Xvfb"), {display_, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    QVERIFY(server_.waitForStarted());
    QVERIFY2(Eventually([this] { return !Run("xdotool", {"getdisplaygeometry"}).isEmpty(); }),
             "Xvfb did not come up");
    windowManager_.setProcessEnvironment(Environment());
    windowManager_.start(QStringLiteral("openbox"), {});
    QVERIFY(windowManager_.waitForStarted());
    // The window manager is ready once it publishes its desktops.
    QVERIFY2(Eventually([this] { return !Run("xdotool", {"get_desktop"}).trimmed().isEmpty(); }),
             "openbox did not come up");
    // It publishes them before it has read its configuration and menus; a window that asks to be
    // mapped in that time may never be taken (a quick start of the first case's program hit this
    // about one time in ten). The first case starts once openbox has settled.
    QTest::qWait(1000);
}

// Every case starts with no work left over from another.
void RealWindowTest::init() { QDir(RecoveryFolder()).removeRecursively(); }

// A case that failed half-way leaves no program behind for the next one.
void RealWindowTest::cleanup()
{
    if (zarnit_.state() != QProcess::NotRunning) {
        zarnit_.kill();
        zarnit_.waitForFinished();
    }
}

void RealWindowTest::cleanupTestCase()
{
    for (QProcess *process : {&zarnit_, &windowManager_, &server_})
        if (process->state() != QProcess::NotRunning) {
            // Terminated rather than killed, so that Xvfb removes its lock file.
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
}

bool RealWindowTest::StartZarnit(const QStringList &arguments, const QString &title)
{
    zarnit_.setProcessEnvironment(Environment());
    zarnit_.start(QStringLiteral(ZARNIT_EXECUTABLE), arguments);
    // A machine busy with other tests may take a while to bring the first windows up.
    bool started = zarnit_.waitForStarted() && !WindowId(title, 30).isEmpty();
    // The output window opens when the main window is first activated. The window manager does not
    // give a new window the focus when it appeared before any input reached the program (its user
    // time is then 0), so the test clicks it into focus, as a user would.
    if (started && WindowId("Zarnit - Datenausgabe", 3).isEmpty())
        Activate(title);
    started = started && !WindowId("Zarnit - Datenausgabe", 30).isEmpty();
    if (!started) {
        QStringList shown;
        for (const QByteArray &id : Run("xdotool", {"search", "--onlyvisible", "--name", "."}).split('\n'))
            if (!id.isEmpty())
                shown << QString::fromUtf8(Run("xdotool", {"getwindowname", QString::fromLatin1(id)}))
                             .trimmed();
        qWarning("running: %d; X server answers: %d; window manager running: %d; windows shown: %s; "
                 "the program said: %s",
                 zarnit_.state() == QProcess::Running, !Run("xdotool", {"getdisplaygeometry"}).isEmpty(),
                 windowManager_.state() == QProcess::Running, qPrintable(shown.join(QStringLiteral(" | "))),
                 zarnit_.readAllStandardError().constData());
    }
    return started;
}

QString RealWindowTest::WindowId(const QString &title, int seconds)
{
    QString id;
    Eventually(
        [&] {
            id = QString::fromLatin1(Run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}))
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed();
            return !id.isEmpty();
        },
        seconds);
    return id;
}

void RealWindowTest::Activate(const QString &title)
{
    Run("xdotool", {"windowactivate", "--sync", WindowId(title)});
}

QString RealWindowTest::CopiedOutput(const QStringList &expected)
{
    const QString lines = expected.join(QLatin1Char('\n'));
    return CopiedOutput([&lines](const QString &copied) { return copied == lines; });
}

QString RealWindowTest::CopiedOutput(const std::function<bool(const QString &)> &expected)
{
    QString copied;
    Eventually([&] {
        Activate("Zarnit - Datenausgabe");
        Run("xdotool",
            {"mousemove", "--window", WindowId("Zarnit - Datenausgabe"), "100", "100", "click", "1"});
        Run("xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        copied = QString::fromLatin1(Run("xclip", {"-selection", "clipboard", "-o"})).trimmed();
        return expected(copied);
    });
    return copied;
}

QStringList RealWindowTest::CopiedDataLines(const QStringList &expected)
{
    QString copied;
    Eventually([&] {
        Activate("Zarnit V0.3");
        Run("xdotool", {"key", "--clearmodifiers", "ctrl+shift+c"});
        copied = QString::fromLatin1(Run("xclip", {"-selection", "clipboard", "-o"}));
        return copied == expected.join(QStringLiteral("\r\n"));
    });
    return copied.split(QStringLiteral("\r\n"));
}

QStringList RealWindowTest::PointerToCell(int column, int row)
{
    return PointerToClient(GridGeometry::CellCentre(column, row));
}

QStringList RealWindowTest::PointerToClient(QPoint point)
{
    const QString main = WindowId("Zarnit V0.3");
    // The client area lies below the menu bar and the tool bar: the window is 574 pixels high
    // without them. "Geometry: 713x623" is the window without its frame.
    const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    const int height =
        size.match(QString::fromLatin1(Run("xdotool", {"getwindowgeometry", main}))).captured(2).toInt();
    const int above = height - 574;
    return {"mousemove", "--window", main, QString::number(point.x()), QString::number(above + point.y())};
}

void RealWindowTest::ClickCell(int column, int row)
{
    Run("xdotool", PointerToCell(column, row) + QStringList{"click", "1"});
}

void RealWindowTest::DragCells(QPoint from, QPoint to)
{
    const QPoint halfWay = (from + to) / 2;
    Run("xdotool", PointerToCell(from.x(), from.y()) + QStringList{"mousedown", "1"} +
                       PointerToCell(halfWay.x(), halfWay.y()) + PointerToCell(to.x(), to.y()) +
                       QStringList{"mouseup", "1"});
}

bool RealWindowTest::ClosedByWindowManager(const QString &title)
{
    Activate(title);
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    return zarnit_.waitForFinished(10000) && zarnit_.exitCode() == 0;
}

QStringList RealWindowTest::RecoveryFiles() const
{
    return QDir(RecoveryFolder()).entryList({QStringLiteral("*.wiederherstellung")}, QDir::Files);
}

bool RealWindowTest::KeptOnDisk(const QList<QPoint> &cells) const
{
    return Eventually([&] {
        const QStringList files = RecoveryFiles();
        QFile file(QDir(RecoveryFolder()).filePath(files.value(0)));
        if (files.size() != 1 || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        RecoveryRecord record;
        if (!DecodeRecovery(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                            record)
                 .reason.empty())
            return false;
        const TBitImage &picture = record.frames[static_cast<std::size_t>(record.currentFrame)].picture;
        int set = 0;
        for (int x = 0; x < picture.Width(); ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y)
                set += picture.GetPixel(x, y);
        return set == cells.size() && std::all_of(cells.begin(), cells.end(), [&](QPoint cell) {
                   return picture.GetPixel(cell.x(), cell.y());
               });
    });
}

void RealWindowTest::Kill(QProcess &process)
{
    process.kill(); // SIGKILL
    process.waitForFinished();
}

bool RealWindowTest::AnswerRecoveryQuestion(const QString &title, const char *keys)
{
    if (WindowId(title).isEmpty())
        return false;
    Activate(title);
    Run("xdotool", {"key", "--clearmodifiers", QLatin1String(keys)});
    return true;
}

void RealWindowTest::importCopyOutExportAndExit()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");

    // Cells (0, 0), (31, 8) and (2, 31) drawn black on white by "another program".
    QImage drawing(40, 40, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    for (QPoint cell : {QPoint(0, 0), QPoint(31, 8), QPoint(2, 31)})
        drawing.setPixelColor(cell, Qt::black);
    const QString png = scratch_.filePath(QStringLiteral("drawing.png"));
    QVERIFY(drawing.save(png));
    QProcess offer;
    offer.setProcessEnvironment(Environment());
    offer.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/png", "-i", png});
    QVERIFY(offer.waitForFinished(10000));

    QStringList expected(32, QLatin1String(EmptyLine));
    expected[0] = QStringLiteral("Data  &B00000000 ,  &B10000000 ,  &B00000000 ,  &B00000000");  // column 31
    expected[29] = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001"); // column 2
    expected[31] = QStringLiteral("Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000"); // column 0

    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+l"});
    const QString copied = CopiedOutput(expected);
    QCOMPARE(copied, expected.join(QLatin1Char('\n')));

    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+s"});
    QImage exported;
    QVERIFY2(
        Eventually([&] {
            exported = QImage::fromData(Run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}));
            return exported.size() == QSize(32, 32);
        }),
        "no 32 x 32 PNG on the clipboard after the export");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool set = QPoint(x, y) == QPoint(0, 0) || QPoint(x, y) == QPoint(31, 8) ||
                             QPoint(x, y) == QPoint(2, 31);
            QCOMPARE(exported.pixel(x, y), set ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }

    // F10 asks; "&Ja" ends the program.
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "F10"});
    QVERIFY2(!WindowId("Bestätigung").isEmpty(), "the exit question did not appear");
    Run("xdotool", {"key", "--clearmodifiers", "alt+j"});
    QVERIFY2(zarnit_.waitForFinished(10000), "the program did not end after \"Ja\"");
    QCOMPARE(zarnit_.exitStatus(), QProcess::NormalExit);
    QVERIFY2(zarnit_.exitCode() == 0, zarnit_.readAllStandardError().constData());
}

void RealWindowTest::closeButtonEndsTheProgram()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    // The window manager's close request, as the title bar's close button sends it.
    QVERIFY2(ClosedByWindowManager("Zarnit V0.3"), zarnit_.readAllStandardError().constData());
}

void RealWindowTest::drawUndoRedoPasteAndCloseWithChanges()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    const QStringList empty(32, QLatin1String(EmptyLine));
    QStringList drawn = empty;
    drawn[31 - 2] =
        QStringLiteral("Data  &B00010000 ,  &B00000000 ,  &B00000000 ,  &B00000000"); // cell (2, 3)

    Activate("Zarnit V0.3");
    ClickCell(2, 3);
    QCOMPARE(CopiedOutput(drawn), drawn.join(QLatin1Char('\n')));
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+z"});
    QCOMPARE(CopiedOutput(empty), empty.join(QLatin1Char('\n')));
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+y"});
    QCOMPARE(CopiedOutput(drawn), drawn.join(QLatin1Char('\n')));

    // Data lines from a program: the first statement is the rightmost of two columns.
    Run("xclip", {"-selection", "clipboard", "-i"},
        "' Muster\r\nData 1,2,3,4\r\nData &HFF,0,0,0 ' links\r\n");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+shift+v"});
    const QStringList pasted = {QStringLiteral("Data  &B00000001 ,  &B00000010 ,  &B00000011 ,  &B00000100"),
                                QStringLiteral("Data  &B11111111 ,  &B00000000 ,  &B00000000 ,  &B00000000")};
    QCOMPARE(CopiedOutput(pasted), pasted.join(QLatin1Char('\n')));

    // Closing with changes nobody saved asks first; "Nein" keeps the program, "Ja" ends it.
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(!WindowId("Bestätigung").isEmpty(), "closing with unsaved changes did not ask");
    Run("xdotool", {"key", "--clearmodifiers", "alt+n"});
    QVERIFY2(!zarnit_.waitForFinished(1000), "the program ended although the answer was \"Nein\"");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(!WindowId("Bestätigung").isEmpty(), "the second close did not ask");
    Run("xdotool", {"key", "--clearmodifiers", "alt+j"});
    QVERIFY2(zarnit_.waitForFinished(10000), "the program did not end after \"Ja\"");
    QVERIFY2(zarnit_.exitCode() == 0, zarnit_.readAllStandardError().constData());
}

void RealWindowTest::framesDuplicatedDrawnAndCopied()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    ClickCell(2, 3);
    // Ctrl+D: a copy of the frame after it, shown; drawn into, the first frame stays as it was.
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+d"});
    ClickCell(5, 6);
    QStringList first(32, QLatin1String(EmptyLine));
    first[31 - 2] = QStringLiteral("Data  &B00010000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    QStringList second = first;
    second[31 - 5] = QStringLiteral("Data  &B00000010 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    const QStringList expected = QStringList{"Bild1: ' 100 ms"} + first + QStringList{"Bild2: ' 100 ms"} +
                                 second + QStringList{"Dauer: ' Millisekunden je Bild", "Data 100% , 100%"};
    // "Data-Zeilen kopieren" puts both blocks on the clipboard.
    QCOMPARE(CopiedDataLines(expected), expected);
    QVERIFY2(!WindowId("Zarnit V0.3").isEmpty(), "the main window went away");
}

// "C-Array" chosen under the output text with the keyboard, and the copied text is the C array;
// back to the first format, it is the Data lines again.
void RealWindowTest::formatSwitchedAndCopied()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    ClickCell(2, 3);
    const auto chooseFormat = [this](const char *keys) {
        Activate("Zarnit - Datenausgabe");
        // A click into the format box opens its list; the keys walk it once it is up.
        Run("xdotool",
            {"mousemove", "--window", WindowId("Zarnit - Datenausgabe"), "120", "470", "click", "1"});
        QThread::msleep(500);
        Run("xdotool", QStringList{"key", "--clearmodifiers", "--delay", "50"} +
                           QString::fromLatin1(keys).split(QLatin1Char(' ')));
    };
    chooseFormat("Down Down Down Return");
    QStringList array(32, QStringLiteral("    0x00, 0x00, 0x00, 0x00,"));
    array[31 - 2] = QStringLiteral("    0x10, 0x00, 0x00, 0x00,");
    const QStringList expected =
        QStringList{"#include <stdint.h>", "", "const uint8_t bild[] = {"} + array + QStringList{"};"};
    QCOMPARE(CopiedDataLines(expected), expected);
    chooseFormat("Up Up Up Return");
    QStringList lines(32, QLatin1String(EmptyLine));
    lines[31 - 2] = QStringLiteral("Data  &B00010000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    QCOMPARE(CopiedOutput(lines).split(QLatin1Char('\n')), lines);
}

void RealWindowTest::fileArgumentOpensAtStart()
{
    QImage picture(6, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(1, 2, Qt::black);
    const QString file = scratch_.filePath(QStringLiteral("start.png"));
    QVERIFY(picture.save(file));
    QVERIFY2(StartZarnit({file}, QStringLiteral("Zarnit V0.3 - start.png")),
             "the program did not show the file named on its command line");
    QStringList expected(6, QLatin1String(EmptyLine));
    expected[4] = QStringLiteral("Data  &B00100000 ,  &B00000000 ,  &B00000000 ,  &B00000000"); // column 1
    QCOMPARE(CopiedOutput(expected), expected.join(QLatin1Char('\n')));
    // Nothing changed since it was opened: the close button ends the program at once.
    QVERIFY2(ClosedByWindowManager("Zarnit V0.3 - start.png"), zarnit_.readAllStandardError().constData());
}

void RealWindowTest::textDialogWritesAWord()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+t"});
    QVERIFY2(!WindowId("Text einfügen").isEmpty(), "Ctrl+T did not open the text dialog");
    Run("xdotool", {"type", "--delay", "20", "Zarnit"});
    Run("xdotool", {"key", "--clearmodifiers", "Return"});
    const QStringList empty(32, QLatin1String(EmptyLine));
    // The word's cells: some line holds a set bit, and there are still 32 lines.
    const QString written = CopiedOutput([](const QString &text) {
        return text.split(QLatin1Char('\n')).size() == 32 &&
               text.contains(QRegularExpression(QStringLiteral("&B[01]*1")));
    });
    QVERIFY2(written.contains(QRegularExpression(QStringLiteral("&B[01]*1"))), qPrintable(written));
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+z"});
    QCOMPARE(CopiedOutput(empty), empty.join(QLatin1Char('\n')));
    // Unchanged again since the start: the close button ends the program without asking.
    QVERIFY2(ClosedByWindowManager("Zarnit V0.3"), zarnit_.readAllStandardError().constData());
}

void RealWindowTest::fileCommandsThroughTheirDialogs()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    QStringList drawn(32, QLatin1String(EmptyLine));
    drawn[31 - 2] =
        QStringLiteral("Data  &B00010000 ,  &B00000000 ,  &B00000000 ,  &B00000000"); // cell (2, 3)
    Activate("Zarnit V0.3");
    ClickCell(2, 3);
    QCOMPARE(CopiedOutput(drawn), drawn.join(QLatin1Char('\n')));

    // "Data-Zeilen kopieren" puts the whole text on the clipboard, CR LF between the lines.
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+shift+c"});
    QString copied;
    QVERIFY(Eventually([&] {
        copied = QString::fromLatin1(Run("xclip", {"-selection", "clipboard", "-o"}));
        return copied == drawn.join(QStringLiteral("\r\n"));
    }));

    // Each file command through its own dialog: the name typed, Return.
    const auto throughDialog = [this](const char *keys, const QString &dialog, const QString &file) {
        Activate(QStringLiteral("Zarnit V0\\.3.*"));
        Run("xdotool", {"key", "--clearmodifiers", keys});
        const QString id = WindowId(dialog);
        if (id.isEmpty())
            return QString();
        Run("xdotool", {"type", "--delay", "10", file});
        Run("xdotool", {"key", "--clearmodifiers", "Return"});
        return id;
    };
    const QString saved = scratch_.filePath(QStringLiteral("gespeichert.png"));
    QVERIFY2(!throughDialog("ctrl+shift+s", QStringLiteral("Speichern unter"), saved).isEmpty(),
             "Ctrl+Shift+S did not ask for a name");
    QVERIFY2(!WindowId("Zarnit V0.3 - gespeichert.png").isEmpty(), "the title does not name the saved file");
    QVERIFY(QImage(saved).size() == QSize(32, 32));

    Activate("Zarnit V0.3 - gespeichert.png");
    Run("xdotool", {"key", "--clearmodifiers", "ctrl+n"});
    QStringList empty(32, QLatin1String(EmptyLine));
    QCOMPARE(CopiedOutput(empty), empty.join(QLatin1Char('\n')));
    QVERIFY2(!throughDialog("ctrl+o", QStringLiteral("Öffnen"), saved).isEmpty(),
             "Ctrl+O did not ask for a file");
    QCOMPARE(CopiedOutput(drawn), drawn.join(QLatin1Char('\n')));

    // "Bild importieren": the file dialog, then the import dialog of the same title, confirmed.
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.setPixelColor(10, 5, Qt::black);
    const QString image = scratch_.filePath(QStringLiteral("logo.png"));
    QVERIFY(logo.save(image));
    const QString fileDialog = throughDialog("ctrl+shift+o", QStringLiteral("Bild importieren"), image);
    QVERIFY2(!fileDialog.isEmpty(), "Ctrl+Shift+O did not ask for a file");
    QString importDialog;
    QVERIFY2(Eventually([&] {
                 importDialog = WindowId(QStringLiteral("Bild importieren"), 1);
                 return !importDialog.isEmpty() && importDialog != fileDialog;
             }),
             "the import dialog did not open");
    Run("xdotool", {"windowactivate", "--sync", importDialog});
    Run("xdotool", {"key", "--clearmodifiers", "Return"});
    QStringList imported(64, QLatin1String(EmptyLine));
    imported[63 - 10] =
        QStringLiteral("Data  &B00000100 ,  &B00000000 ,  &B00000000 ,  &B00000000"); // cell (10, 5)
    QCOMPARE(CopiedOutput(imported), imported.join(QLatin1Char('\n')));

    // "LED-Vorschau" opens its window.
    Activate(QStringLiteral("Zarnit V0\\.3.*"));
    Run("xdotool", {"key", "--clearmodifiers", "F5"});
    QVERIFY2(!WindowId("LED-Vorschau").isEmpty(), "F5 did not open the LED preview");
}

QTEST_GUILESS_MAIN(RealWindowTest)
// Drawn, killed, started again: the question comes, Return brings the drawing back. Killed again
// and started: "Verwerfen" twice gives an empty picture. A run that then ends normally leaves no
// recovery file.
void RealWindowTest::killedRestoredAndDiscarded()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    ClickCell(2, 3);
    ClickCell(9, 30);
    QStringList drawn(32, QLatin1String(EmptyLine));
    drawn[31 - 2] = QStringLiteral("Data  &B00010000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    drawn[31 - 9] = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000010");
    QCOMPARE(CopiedDataLines(drawn), drawn);
    QVERIFY2(KeptOnDisk({{2, 3}, {9, 30}}), "the drawing was not kept on disk");
    Kill(zarnit_);

    QVERIFY2(StartZarnit(), "the main window and the output window did not appear after the kill");
    QVERIFY2(AnswerRecoveryQuestion("Wiederherstellung", "Return"), "the start did not offer the work");
    QCOMPARE(CopiedDataLines(drawn), drawn);
    QVERIFY2(!WindowId("Zarnit V0.3").isEmpty(), "the main window went away");

    // The restored work is this program's now: killed again, it is offered again.
    Kill(zarnit_);
    QCOMPARE(RecoveryFiles().size(), 1);
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear after the second kill");
    QVERIFY2(AnswerRecoveryQuestion("Wiederherstellung", "alt+v"), "the second start did not offer the work");
    QVERIFY2(AnswerRecoveryQuestion("Arbeit verwerfen", "alt+v"), "\"Verwerfen\" did not ask a second time");
    const QStringList empty(32, QLatin1String(EmptyLine));
    QCOMPARE(CopiedDataLines(empty), empty);
    QVERIFY(RecoveryFiles().isEmpty());

    // Drawn and ended normally: nothing is left for a next start.
    Activate("Zarnit V0.3");
    ClickCell(4, 4);
    QVERIFY2(Eventually([this] { return RecoveryFiles().size() == 1; }), "the drawing was not kept on disk");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(!WindowId("Bestätigung").isEmpty(), "closing with unsaved changes did not ask");
    Run("xdotool", {"key", "--clearmodifiers", "alt+j"});
    QVERIFY2(zarnit_.waitForFinished(10000) && zarnit_.exitCode() == 0,
             zarnit_.readAllStandardError().constData());
    QCOMPARE(QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A second program running beside the first neither offers nor touches the first one's work; once
// the first is killed, the next start offers it.
void RealWindowTest::aSecondProgramLeavesTheFirstsWorkAlone()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    ClickCell(6, 1);
    QStringList drawn(32, QLatin1String(EmptyLine));
    drawn[31 - 6] = QStringLiteral("Data  &B01000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    QCOMPARE(CopiedDataLines(drawn), drawn);
    QVERIFY2(Eventually([this] { return RecoveryFiles().size() == 1; }), "the drawing was not kept on disk");
    const QString firstFile = QDir(RecoveryFolder()).filePath(RecoveryFiles().first());
    QFile first(firstFile);
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = first.readAll();
    first.close();

    QProcess second;
    second.setProcessEnvironment(Environment());
    second.start(QStringLiteral(ZARNIT_EXECUTABLE), {});
    const auto mainWindows = [this] {
        return Run("xdotool", {"search", "--onlyvisible", "--name", "^Zarnit V0.3$"})
            .trimmed()
            .split('\n')
            .size();
    };
    QVERIFY2(Eventually([&] { return mainWindows() == 2; }, 30),
             "the second program's window did not appear");
    // The question would stand before the second window takes input; give it the time to show.
    QVERIFY2(WindowId("Wiederherstellung", 3).isEmpty(), "the second program offered the first one's work");
    QCOMPARE(RecoveryFiles(), QStringList{QFileInfo(firstFile).fileName()});
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), firstBytes);
    first.close();
    Kill(second);

    Kill(zarnit_);
    QVERIFY2(StartZarnit(), "the third program's windows did not appear");
    QVERIFY2(AnswerRecoveryQuestion("Wiederherstellung", "Return"),
             "the third start did not offer the first one's work");
    QCOMPARE(CopiedDataLines(drawn), drawn);
}

// Killed with unsaved work, then started by a double-click on an image: the work is restored, and
// the image does not take its place; the work stays unkept, so closing asks.
void RealWindowTest::aFileNamedAtTheStartLeavesRestoredWorkAlone()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    ClickCell(7, 0);
    QStringList drawn(32, QLatin1String(EmptyLine));
    drawn[31 - 7] = QStringLiteral("Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    QCOMPARE(CopiedDataLines(drawn), drawn);
    QVERIFY2(KeptOnDisk({{7, 0}}), "the drawing was not kept on disk");
    Kill(zarnit_);

    QImage image(4, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QString file = scratch_.filePath(QStringLiteral("bild.png"));
    QVERIFY(image.save(file));
    zarnit_.setProcessEnvironment(Environment());
    zarnit_.start(QStringLiteral(ZARNIT_EXECUTABLE), {file});
    QVERIFY2(AnswerRecoveryQuestion("Wiederherstellung", "Return"), "the start did not offer the work");
    QVERIFY2(!WindowId("Zarnit - Datenausgabe", 30).isEmpty(), "the output window did not appear");
    QCOMPARE(CopiedDataLines(drawn), drawn);
    QVERIFY2(WindowId("Zarnit V0.3 - bild.png", 1).isEmpty(), "the image replaced the restored work");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(!WindowId("Bestätigung").isEmpty(), "closing the restored work did not ask");
    Run("xdotool", {"key", "--clearmodifiers", "alt+j"});
    QVERIFY2(zarnit_.waitForFinished(10000) && zarnit_.exitCode() == 0,
             zarnit_.readAllStandardError().constData());
}

// Each tool chosen by its key: a line and a rectangle dragged, the rectangle filled inside, an area
// around the line selected and moved by the arrows, Return puts it down. The copied Data lines are
// those of exactly that picture.
void RealWindowTest::toolsDrawFillSelectAndMove()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    const auto key = [this](const QString &keys) {
        Run("xdotool", QStringList{"key", "--clearmodifiers"} + keys.split(QLatin1Char(' ')));
    };
    key("l");
    DragCells({1, 1}, {12, 6});
    key("r");
    DragCells({3, 10}, {14, 20});
    key("f");
    ClickCell(8, 15);
    key("a");
    DragCells({0, 0}, {15, 8});
    key("Right Right Down Return");

    TBitImage drawn;
    for (const CellPoints &cells : {LineCells({1, 1}, {12, 6}), RectangleCells({3, 10}, {14, 20}, false)})
        for (const CellPoint &cell : cells)
            drawn.SetPixel(cell.x, cell.y, 1);
    for (const CellPoint &cell : FillRegion(drawn, {8, 15}))
        drawn.SetPixel(cell.x, cell.y, 1);
    // The selected cells leave clear cells behind and come down two columns right, one row lower.
    TBitImage expected = drawn;
    for (int x = 0; x <= 15; ++x)
        for (int y = 0; y <= 8; ++y)
            expected.SetPixel(x, y, 0);
    for (int x = 0; x <= 15; ++x)
        for (int y = 0; y <= 8; ++y)
            expected.SetPixel(x + 2, y + 1, drawn.GetPixel(x, y));
    const QStringList lines =
        QString::fromLatin1(BuildDataText(expected, DataOptions()).c_str()).split(QStringLiteral("\r\n"));
    QCOMPARE(CopiedDataLines(lines), lines);
}

// "Höhe:" set to 8 with the mouse wheel: the cells drawn come out as one byte a line.
void RealWindowTest::eightRowsDrawnAndCopied()
{
    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    // Three turns of the wheel up over the height box step it from 32 to 8, with no list to wait for.
    Run("xdotool", PointerToClient({404, 535}) + QStringList{"click", "--repeat", "3", "--delay", "50", "4"});
    ClickCell(2, 3);
    ClickCell(5, 7);
    QStringList lines(32, QStringLiteral("Data  &B00000000"));
    lines[31 - 2] = QStringLiteral("Data  &B00010000");
    lines[31 - 5] = QStringLiteral("Data  &B00000001");
    QCOMPARE(CopiedDataLines(lines), lines);
}

// With "Live-Anzeige" on, a board that runs the display program behind a pseudo-terminal lights the
// cell drawn.
void RealWindowTest::aDrawnCellAppearsOnASimulatedSign()
{
#ifdef ZARNIT_SIMULATED_SIGN
    SignChoices choices; // four MAX7219 modules in a row, on an Uno
    TBitImage empty;
    empty.SetWidth(2);
    const SketchBuild built = CompileSketch(BuildDisplaySketch({Frame{empty, 100}}, {}, choices), choices.board);
    QVERIFY2(built.status == 0, built.output.c_str());
    std::unique_ptr<SignModel> sign;
    SerialBridge bridge(built.elf, choices.board,
                        [&](SimulatedBoard &board) { sign = std::make_unique<SignModel>(board, choices, 32); });
    const auto lit = [&](int column, int row) {
        bool on = false;
        bridge.WithBoard([&](SimulatedBoard &) { on = sign->Lit().GetPixel(column, row) == 1; });
        return on;
    };

    QVERIFY2(StartZarnit(), "the main window and the output window did not appear");
    Activate("Zarnit V0.3");
    Run("xdotool", {"key", "--clearmodifiers", "F6"});
    Activate("Live-Anzeige");
    Run("xdotool", {"key", "--clearmodifiers", "alt+n", "ctrl+a"});
    Run("xdotool", {"type", "--delay", "20", QString::fromStdString(bridge.PortPath())});
    Run("xdotool", {"key", "--clearmodifiers", "Return"});
    Activate("Zarnit V0.3");
    ClickCell(3, 5);
    QVERIFY2(Eventually([&] { return lit(3, 5); }), "the sign did not light the cell drawn");
    QVERIFY(!lit(4, 5));
#else
    QSKIP("avr-g++, simavr or the Arduino core is missing");
#endif
}

#include "test_realwindow.moc"
