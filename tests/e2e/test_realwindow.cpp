// Runs the built program in a real X server (Xvfb with openbox) and drives it as a user would:
// a PNG from another program through the clipboard, the text copied out of the output window,
// the exported picture read back, and both ways of ending the program.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

constexpr const char *EmptyLine = "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000";

// Retries until the check holds or about ten seconds have passed.
bool Eventually(const std::function<bool()> &check)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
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
    void cleanupTestCase();
    void importCopyOutExportAndExit();
    void closeButtonEndsTheProgram();

private:
    QProcessEnvironment Environment() const;
    // Runs an X client to its end and returns what it printed.
    QByteArray Run(const QString &program, const QStringList &arguments, const QByteArray &input = {});
    bool StartZarnit();
    QString WindowId(const QString &title);
    void Activate(const QString &title);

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

bool RealWindowTest::StartZarnit()
{
    zarnit_.setProcessEnvironment(Environment());
    zarnit_.start(QStringLiteral(ZARNIT_EXECUTABLE), {});
    const bool started = zarnit_.waitForStarted() && !WindowId("Zarnit V0.3").isEmpty() &&
                         !WindowId("Zarnit - Datenausgabe").isEmpty();
    if (!started)
        qWarning("the program said: %s", zarnit_.readAllStandardError().constData());
    return started;
}

QString RealWindowTest::WindowId(const QString &title)
{
    QString id;
    Eventually([&] {
        id = QString::fromLatin1(Run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}))
                 .section(QLatin1Char('\n'), 0, 0)
                 .trimmed();
        return !id.isEmpty();
    });
    return id;
}

void RealWindowTest::Activate(const QString &title)
{
    Run("xdotool", {"windowactivate", "--sync", WindowId(title)});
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
    QString copied;
    const bool arrived = Eventually([&] {
        Activate("Zarnit - Datenausgabe");
        Run("xdotool",
            {"mousemove", "--window", WindowId("Zarnit - Datenausgabe"), "100", "100", "click", "1"});
        Run("xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        copied = QString::fromLatin1(Run("xclip", {"-selection", "clipboard", "-o"})).trimmed();
        return copied == expected.join(QLatin1Char('\n'));
    });
    QVERIFY2(arrived, qPrintable(copied));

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
    Activate("Zarnit V0.3");
    // The window manager's close request, as the title bar's close button sends it.
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QVERIFY2(zarnit_.waitForFinished(10000), "the program did not end when its main window was closed");
    QVERIFY2(zarnit_.exitCode() == 0, zarnit_.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(RealWindowTest)
#include "test_realwindow.moc"
