// Tests of the wait window and the info window.
#include "ZarnitTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QtTest>

// Each slot starts its own RunningZarnit, so no test depends on state left by another.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void windowsAreFixedAndHidden();
    void infoOpensModallyCentredAndOkClosesIt();
};

void DialogsTest::labels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    // Rows give a label's designed geometry, text, pixel size and boldness; the window column is
    // the form's object name, looked up by Find.
    QTest::newRow("wait Label1") << "Form2"
                                 << "Label1" << QRect(16, 16, 111, 24) << "Bitte warten..." << 19 << false;
    QTest::newRow("wait Label2") << "Form2"
                                 << "Label2" << QRect(16, 48, 212, 13)
                                 << "Eine größere Menge Daten wird verarbeitet..." << 11 << false;
    QTest::newRow("info Label1") << "Form3"
                                 << "Label1" << QRect(16, 16, 145, 27) << "Zarnit V0.3" << 19 << true;
    // An empty text means the exact wording is not fixed, and labels() then only requires the
    // label to show some text.
    QTest::newRow("info Label3") << "Form3"
                                 << "Label3" << QRect(16, 80, 236, 23) << QString() << 19 << true;
    QTest::newRow("info Label2") << "Form3"
                                 << "Label2" << QRect(16, 104, 192, 23) << QString() << 19 << true;
}

void DialogsTest::labels()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    RunningZarnit zarnit;
    auto *form = zarnit.Find<QWidget>(qPrintable(window));
    auto *found = form->findChild<QLabel *>(label);
    QVERIFY(found);
    const QString mismatch = DesignedGeometryMismatch(found, geometry);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // A null QString from the data row isEmpty, so it selects the weaker non-empty check instead
    // of an exact compare.
    if (text.isEmpty())
        QVERIFY(!found->text().isEmpty());
    else
        QCOMPARE(found->text(), text);
    QCOMPARE(found->font().pixelSize(), pixelSize);
    QCOMPARE(found->font().bold(), bold);
}

void DialogsTest::windowsAreFixedAndHidden()
{
    RunningZarnit zarnit;
    const struct {
        QWidget *window;
        QSize size;
    } windows[] = {{&zarnit.Form2(), {244, 73}}, {&zarnit.Form3(), {267, 174}}};
    for (const auto &expected : windows) {
        QCOMPARE(expected.window->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(expected.window->size(), expected.size);
        // Equal minimum and maximum sizes mean the user cannot resize the window; together with
        // the size check this pins it at the designed size.
        QCOMPARE(expected.window->minimumSize(), expected.window->maximumSize());
        QVERIFY(!expected.window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!expected.window->isVisible());
    }
}

void DialogsTest::infoOpensModallyCentredAndOkClosesIt()
{
    RunningZarnit zarnit;
    QWidget *info = &zarnit.Form3();
    auto *ok = info->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"));
    QCOMPARE(ok->geometry(), QRect(88, 136, 75, 25));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(DrawsSomething(ok->icon()));

    QPoint centre;
    bool wasModal = false;
    // The callback gets the widget that opened modally; it records the centre before clicking OK,
    // while the window is still up and placed.
    auto answering = AnswerNextModal([&](QWidget *modal) {
        wasModal = modal == info;
        centre = info->frameGeometry().center();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The window is opened through the main window's menu action, so the test covers the same path
    // a user takes.
    zarnit.Form1().findChild<QAction *>(QStringLiteral("Info1"))->trigger();
    QVERIFY(wasModal);
    QVERIFY(!info->isVisible());
    const QPoint mainCentre = zarnit.Form1().frameGeometry().center();
    // A tolerance of 2 in Manhattan distance allows rounding when centring: an offset of (1,1)
    // passes, while (2,1) gives 3 and fails, printing the info window's centre.
    QVERIFY2((centre - mainCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
