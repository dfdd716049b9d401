// Tests of the window program's own arguments, run as a whole process: --help and --version answer
// on standard output with no window system at all, and an unknown option is refused.
#include "generated/ZarnitVersion.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    QByteArray out;
    QString error;
};

// Runs zarnit with no display, no Wayland and no platform named: anything that asked for a window
// system would fail.
Run Zarnit(const QStringList &arguments, const QString &platform = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZARNIT_EXECUTABLE), arguments);
    process.waitForFinished(20000);
    return {process.exitCode(), process.exitStatus(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class WindowArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutAWindowSystem_data();
    void answeredWithoutAWindowSystem();
    void unknownOptionIsRefused();
};

void WindowArgumentsTest::answeredWithoutAWindowSystem_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("begins");
    const QByteArray help = "Aufruf: zarnit [DATEI]\n\n";
    const QByteArray version = QByteArray("zarnit ") + ProgramVersion + '\n';
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("--help with a file") << QStringList{"bild.png", "--help"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    // Qt's own options stay Qt's: neither taken for letters of -h nor refused.
    QTest::newRow("after -platformtheme") << QStringList{"-platformtheme", "x", "--version"} << version;
    QTest::newRow("before a file") << QStringList{"--version", "bild.png"} << version;
}

void WindowArgumentsTest::answeredWithoutAWindowSystem()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, begins);
    const Run run = Zarnit(arguments);
    QCOMPARE(run.exit, QProcess::NormalExit);
    QVERIFY2(run.status == 0, qPrintable(run.error));
    QVERIFY2(run.out.startsWith(begins), run.out.constData());
    QCOMPARE(run.error, QString());
    if (begins.startsWith("Aufruf"))
        for (const char *named : {"--help", "--version", "DATEI", "zarnit-convert"})
            QVERIFY2(run.out.contains(named), named);
    else
        QCOMPARE(run.out, begins);
}

void WindowArgumentsTest::unknownOptionIsRefused()
{
    // Told once the application has taken out Qt's options: this needs a platform.
    const Run run = Zarnit({"--spiegeln", "bild.png"}, QStringLiteral("offscreen"));
    QCOMPARE(run.exit, QProcess::NormalExit);
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(
        run.error.contains(QStringLiteral("zarnit: unbekannte Option „--spiegeln“ (Hilfe: zarnit --help)\n")),
        qPrintable(run.error));
}

QTEST_GUILESS_MAIN(WindowArgumentsTest)
#include "test_window_arguments.moc"
