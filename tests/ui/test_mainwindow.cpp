// Tests of the main window's layout and menu, the start-up and the output window.
#include "ZarnitTestSupport.h"

#include "widgets/DataTextView.h"

#include "windows/LedPreview.h"
#include "windows/Tovrik_Form2.h"
#include "windows/Tovrik_info.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Qt Test case for the main window and the output window. QTEST_MAIN runs each private slot as one
// test. A slot ending in _data fills the rows for the slot of the same name. Most tests build
// their own RunningZarnit and drive it through its widgets, which they find by object name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Supplies one row per control for controlGeometry, which runs once for each row.
    void controlGeometry_data();
    void controlGeometry();
    void clientAreaAndFrame();
    void controlsStartAsDesigned();
    void gridAreaHoldsNoControl();
    void everyCaptionFitsAndNothingOverlaps();
    void spinBoxesCannotBeTypedInto();
    void tabOrder();
    void menuItems();
    void shortcutsRunTheirCommands();
    void startUpOpensTheOutputWindowBesideTheMain();
    void outputWindowDoesNotWaitForTheFirstActivation();
    void glyphsFollowTheScreenDensity();
    void optionBoxesChangeOnlyTheText();
    void userEditsInTheMemoAreOverwritten();
    void closedOutputWindowReopensAtTheComputedPlace();
    void movedOutputWindowStaysWhereItWasPut();
    void outputWindowLayout();
    void memoContextMenuIsGerman();
    void everyWindowGoesWithTheMainWindow();
    void heightBoxSetsEveryFramesHeight();
};

// Each row's tag is the control's object name. The columns hold the expected parent's object name,
// the designed rectangle in parent coordinates, and the expected text property. The text is empty
// where a control shows no caption.
void MainWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    const QString client = QStringLiteral("ClientArea");
    // Rows with this parent are measured inside the panel, not the client area. The panel sits at
    // (176, 392), so SpeedButton7 at (88, 88) appears at (264, 480) in the client area.
    const QString pad = QStringLiteral("Panel1");
    QTest::newRow("ScrollBar1") << client << QRect(8, 360, 697, 17) << QString();
    QTest::newRow("BitBtn2") << client << QRect(32, 392, 105, 25) << QStringLiteral("Löschen");
    QTest::newRow("BitBtn3") << client << QRect(32, 424, 105, 25) << QStringLiteral("Invertieren");
    QTest::newRow("BitBtn1") << client << QRect(32, 464, 105, 25) << QStringLiteral("aus ClipBoard");
    QTest::newRow("BitBtn4") << client << QRect(32, 496, 105, 25) << QStringLiteral("nach ClipBoard");
    QTest::newRow("Panel1") << client << QRect(176, 392, 129, 129) << QString();
    QTest::newRow("CheckBox1") << client << QRect(336, 392, 97, 17) << QStringLiteral("Spiegeln");
    QTest::newRow("CheckBox2") << client << QRect(336, 416, 297, 17)
                               << QStringLiteral("Komplette Nullbytes am Anfang und Ende kürzen");
    QTest::newRow("CheckBox3") << client << QRect(336, 440, 121, 17)
                               << QStringLiteral("Bytes intern spiegeln");
    QTest::newRow("CheckBox4") << client << QRect(336, 464, 161, 17)
                               << QStringLiteral("Spaltenreihenfolge invertieren");
    QTest::newRow("Label1") << client << QRect(336, 496, 30, 13) << QStringLiteral("Breite:");
    // The width box's text must match the picture's starting width of 32, which
    // controlsStartAsDesigned also checks.
    QTest::newRow("SpinEdit1") << client << QRect(376, 492, 57, 22) << QStringLiteral("32");
    QTest::newRow("StatusBar1") << client << QRect(0, 555, 713, 19) << QString();
    QTest::newRow("HeightLabel") << client << QRect(336, 528, 30, 13) << QStringLiteral("Höhe:");
    // The height box is a combo box, and its text property is expected to read empty; its current
    // entry is checked in heightBoxSetsEveryFramesHeight.
    QTest::newRow("HeightBox") << client << QRect(376, 524, 57, 22) << QString();
    QTest::newRow("SpeedButton5") << pad << QRect(8, 8, 32, 32) << QString();
    QTest::newRow("SpeedButton1") << pad << QRect(48, 8, 32, 32) << QString();
    QTest::newRow("SpeedButton6") << pad << QRect(88, 8, 32, 32) << QString();
    QTest::newRow("SpeedButton2") << pad << QRect(8, 48, 32, 32) << QString();
    QTest::newRow("SpinEdit2") << pad << QRect(48, 52, 33, 22) << QStringLiteral("1");
    QTest::newRow("SpeedButton4") << pad << QRect(88, 48, 32, 32) << QString();
    QTest::newRow("SpeedButton8") << pad << QRect(8, 88, 32, 32) << QString();
    QTest::newRow("SpeedButton3") << pad << QRect(48, 88, 32, 32) << QString();
    QTest::newRow("SpeedButton7") << pad << QRect(88, 88, 32, 32) << QString();
}

// Looks the control up by the current row tag. It checks the parent, then the geometry through
// DesignedGeometryMismatch, whose non-empty result is the failure message. It then checks the
// caption and visibility, and that buttons draw an icon.
void MainWindowTest::controlGeometry()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    RunningZarnit zarnit;
    QWidget *control = zarnit.Find<QWidget>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    const QString mismatch = DesignedGeometryMismatch(control, geometry);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(control->property("text").toString(), text);
    QVERIFY(control->isVisible());
    // Only push and tool buttons must show a glyph. Both derive from QAbstractButton, so the
    // static_cast to reach icon() is sound once either qobject_cast succeeds.
    if (qobject_cast<QPushButton *>(control) || qobject_cast<QToolButton *>(control))
        QVERIFY2(DrawsSomething(static_cast<QAbstractButton *>(control)->icon()),
                 "every button carries a glyph");
}

// Checks the fixed window size, title, position and title-bar buttons. Equal minimum and maximum
// sizes mean the user cannot resize the window.
void MainWindowTest::clientAreaAndFrame()
{
    RunningZarnit zarnit;
    TForm1 &form = zarnit.Form1();
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3"));
    QCOMPARE(zarnit.CanvasWidget()->size(), QSize(713, 574));
    // Between the menu bar and the client area, the tool bar: the window is as much higher.
    const int toolBar = form.findChild<QToolBar *>("ToolBar1")->height();
    // The client area starts below the menu bar and the tool bar. With a 21-pixel menu bar and a
    // 30-pixel tool bar, it starts at y = 51 and the window is 574 + 51 = 625 high.
    QCOMPARE(zarnit.CanvasWidget()->y(), form.menuBar()->height() + toolBar);
    QCOMPARE(form.size(), QSize(713, 574 + form.menuBar()->height() + toolBar));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.pos(), QPoint(253, 134));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void MainWindowTest::controlsStartAsDesigned()
{
    RunningZarnit zarnit;
    auto *scrollBar = zarnit.Find<QScrollBar>("ScrollBar1");
    QVERIFY(!scrollBar->isEnabled());
    QCOMPARE(scrollBar->orientation(), Qt::Horizontal);
    QCOMPARE(scrollBar->minimum(), 0);
    QCOMPARE(scrollBar->maximum(), 100);
    QCOMPARE(scrollBar->value(), 0);
    QCOMPARE(scrollBar->singleStep(), 2);
    QCOMPARE(scrollBar->pageStep(), 8);

    auto *width = zarnit.Find<QSpinBox>("SpinEdit1");
    QCOMPARE(width->minimum(), 2);
    QCOMPARE(width->maximum(), 4096);
    QCOMPARE(width->singleStep(), 2);
    QCOMPARE(width->value(), 32);
    // The picture's width follows the width box's starting value, so both must read 32.
    QCOMPARE(zarnit.Picture().Width(), 32);
    auto *distance = zarnit.Find<QSpinBox>("SpinEdit2");
    QCOMPARE(distance->minimum(), 1);
    QCOMPARE(distance->maximum(), 20);
    QCOMPARE(distance->singleStep(), 1);
    QCOMPARE(distance->value(), 1);

    for (const char *name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        QVERIFY2(!zarnit.Find<QCheckBox>(name)->isChecked(), name);

    auto *panel = zarnit.Find<QFrame>("Panel1");
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    // The status bar's two panels are labels that must start empty, 100 and 50 pixels wide, in
    // that order from left to right.
    auto *first = zarnit.Find<QLabel>("StatusPanel0");
    auto *second = zarnit.Find<QLabel>("StatusPanel1");
    QCOMPARE(first->width(), 100);
    QCOMPARE(second->width(), 50);
    QVERIFY(first->text().isEmpty() && second->text().isEmpty());
    QVERIFY(first->x() < second->x());
}

// The top strip of the client area belongs to the drawn grid, so no direct child widget may touch
// it.
void MainWindowTest::gridAreaHoldsNoControl()
{
    RunningZarnit zarnit;
    // A QRect built from two corner points includes both corners, so this rectangle covers columns
    // 0 to 712 and rows 0 to 346. The scroll bar at y = 360 lies outside it.
    const QRect gridArea(QPoint(0, 0), QPoint(712, 346));
    const auto controls =
        zarnit.CanvasWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The lower bound keeps the loop from passing with nothing checked if the children were not
    // found.
    QVERIFY(controls.size() >= 13);
    for (QWidget *control : controls)
        QVERIFY2(!control->geometry().intersects(gridArea), qPrintable(control->objectName()));
}

// Visits every widget with a non-empty caption in the three windows. Each caption must fit its
// widget, and the widget must stay inside its parent and clear of all visible siblings.
void MainWindowTest::everyCaptionFitsAndNothingOverlaps()
{
    RunningZarnit zarnit;
    // The wait and info windows fit their captions when they are first shown.
    zarnit.Form2().show();
    zarnit.Form3().show();
    int captions = 0;
    for (QWidget *window : {static_cast<QWidget *>(&zarnit.Form1()), static_cast<QWidget *>(&zarnit.Form2()),
                            static_cast<QWidget *>(&zarnit.Form3())}) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const QVariant text = control->property("text");
            // Widgets without a text property, or with an empty one, are skipped, and so is the
            // text field inside a spin box. That field is found here because its parent is the
            // QSpinBox.
            if (!text.isValid() || text.toString().isEmpty() ||
                qobject_cast<QSpinBox *>(control->parentWidget()))
                continue;
            ++captions;
            QVERIFY2(CaptionShortfall(control) == 0, qPrintable(control->objectName()));
            // geometry().right() is x + width − 1, so this holds exactly when the widget ends
            // inside its parent.
            QVERIFY2(control->geometry().right() < control->parentWidget()->width(),
                     qPrintable(control->objectName()));
            // The menu bar is left out of the overlap check, so only the other visible siblings
            // are compared.
            for (QWidget *sibling :
                 control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (sibling != control && sibling->isVisibleTo(window) && !sibling->inherits("QMenuBar"))
                    QVERIFY2(!sibling->geometry().intersects(control->geometry()),
                             qPrintable(control->objectName() + QStringLiteral(" overlaps ") +
                                        sibling->objectName()));
        }
    }
    // At least 15 captions must have been checked, so an empty search cannot pass.
    QVERIFY(captions >= 15);
}

// Both spin boxes must ignore typed digits, Backspace, Return and the mouse wheel, and change only
// by their step keys.
void MainWindowTest::spinBoxesCannotBeTypedInto()
{
    RunningZarnit zarnit;
    for (const char *name : {"SpinEdit1", "SpinEdit2"}) {
        auto *box = zarnit.Find<QSpinBox>(name);
        const int start = box->value();
        box->setFocus();
        QTest::keyClicks(box, "9");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->value(), start);
        QCOMPARE(box->text(), QString::number(start));
        // Nor does the wheel change it: passing over the width box must not cut columns.
        const QPoint centre = box->rect().center();
        for (int delta : {120, -120}) {
            // Sends one wheel notch up and one down (angle delta ±120) with no pixel delta and not
            // inverted. Neither notch may move the value.
            QWheelEvent wheel(centre, box->mapToGlobal(centre), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            QCOMPARE(box->value(), start);
        }
        // The Up key is the one allowed change, by exactly one singleStep.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), start + box->singleStep());
    }
    // Only the width box drives the picture's width. One Up step of 2 takes it from 32 to 34,
    // while the distance box going from 1 to 2 leaves the width alone.
    QCOMPARE(zarnit.Picture().Width(), 34);
}

// Walks the whole focus chain once, starting and ending at SpinEdit2, and records the named
// controls that take Tab focus.
void MainWindowTest::tabOrder()
{
    RunningZarnit zarnit;
    const QStringList expected = {"SpinEdit2", "CheckBox1", "CheckBox2", "BitBtn1",    "BitBtn2",  "BitBtn3",
                                  "BitBtn4",   "CheckBox3", "CheckBox4", "ScrollBar1", "SpinEdit1"};
    // Each widget of the focus chain counts as the named control it belongs to (a spin box's
    // inner text field counts as the spin box).
    const auto controlOf = [&](QWidget *widget) {
        // Climbs from the widget through its parents to the first one whose name is in the
        // expected list. A widget with no such ancestor maps to an empty name and is skipped.
        for (; widget; widget = widget->parentWidget())
            if (expected.contains(widget->objectName()))
                return widget->objectName();
        return QString();
    };
    QStringList order;
    QWidget *start = zarnit.Find<QWidget>("SpinEdit2");
    QWidget *widget = start;
    do {
        const QString name = controlOf(widget);
        // Repeats are dropped only when they come one after the other, as with a spin box followed
        // by its inner field. A control that reappears later in the chain is counted twice and
        // fails the comparison.
        if (!name.isEmpty() && widget->focusPolicy() & Qt::TabFocus &&
            (order.isEmpty() || order.last() != name))
            order << name;
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(order, expected);
    // The speed buttons and the status bar must stay out of the Tab chain.
    for (const char *name : {"SpeedButton1", "SpeedButton5", "StatusBar1"})
        QVERIFY2(!(zarnit.Find<QWidget>(name)->focusPolicy() & Qt::TabFocus), name);
}

// Compares the menu bar against a table of menus, items, captions and shortcuts. It also checks
// that the top-level mnemonics are unique and that the picture menu's items carry icons.
void MainWindowTest::menuItems()
{
    RunningZarnit zarnit;
    QMenuBar *bar = zarnit.Form1().menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    // An item with an empty caption stands for a separator, and one with an empty name has its
    // object name left unchecked.
    struct Item {
        const char *name;
        const char *caption;
        QList<QKeySequence> shortcuts;
    };
    struct Menu {
        const char *name;
        const char *caption;
        std::vector<Item> items;
    };
    // listFromString splits on "; ", so "Ctrl+Y; Ctrl+Shift+Z" gives the redo item two shortcuts.
    const auto keys = [](const char *text) {
        return QKeySequence::listFromString(QString::fromLatin1(text));
    };
    // Named separators such as N1 and N2 still have their object names compared; only the unnamed
    // ones skip that check.
    const Menu expected[] = {
        {"Datei1",
         "&Datei",
         {{"Oeffnen1", "Öffnen…", keys("Ctrl+O")},
          {"BildImportieren1", "Bild importieren…", keys("Ctrl+Shift+O")},
          {"Speichern1", "Speichern", {}},
          {"SpeichernUnter1", "Speichern unter…", keys("Ctrl+Shift+S")},
          {"Exportieren1", "Exportieren…", keys("Ctrl+E")},
          {"ProgrammFuerAnzeige1", "Programm für die Anzeige…", {}}}},
        {"Bearbeiten1",
         "B&earbeiten",
         {{"Rueckgaengig1", "Rückgängig", keys("Ctrl+Z")},
          {"Wiederherstellen1", "Wiederherstellen", keys("Ctrl+Y; Ctrl+Shift+Z")},
          {"", "", {}},
          {"DataZeilenEinfuegen1", "Data-Zeilen einfügen", keys("Ctrl+Shift+V")},
          {"DataZeilenKopieren1", "Data-Zeilen kopieren", keys("Ctrl+Shift+C")},
          {"", "", {}},
          {"Ausschneiden1", "Ausschneiden", keys("Ctrl+X")},
          {"Kopieren1", "Kopieren", keys("Ctrl+C")},
          {"Einfuegen1", "Einfügen", keys("Ctrl+V")},
          {"AuswahlLoeschen1", "Auswahl löschen", keys("Del")},
          {"AllesAuswaehlen1", "Alles auswählen", keys("Ctrl+A")}}},
        {"Bild1",
         "&Bild",
         {{"Neu1", "&Neu", keys("Ctrl+N")},
          {"Invertieren1", "Invertieren", keys("Ctrl+I")},
          {"TextEinfuegen1", "Text einfügen…", keys("Ctrl+T")},
          {"LinksRechtsUmklappen1", "Links/rechts umklappen", {}},
          {"ObenUntenUmklappen1", "Oben/unten umklappen", {}},
          {"N2", "", {}},
          {"AusZwischenablageholen1", "Aus &Zwischenablage holen", keys("Ctrl+L")},
          {"NachZwischenablagekopieren1", "In Z&wischenablage kopieren", keys("Ctrl+S")},
          {"N1", "", {}},
          {"Beenden1", "&Beenden", keys("F10")}}},
        {"Bildfolge1",
         "Bild&folge",
         {{"NeuesBild1", "Neues Bild", keys("Ctrl+Shift+N")},
          {"BildDuplizieren1", "Bild duplizieren", keys("Ctrl+D")},
          {"BildEntfernen1", "Bild entfernen", keys("Ctrl+Shift+Del")},
          {"", "", {}},
          {"NaechstesBild1", "Nächstes Bild", keys("Ctrl+PgDown")},
          {"VorherigesBild1", "Vorheriges Bild", keys("Ctrl+PgUp")},
          {"BildNachVorn1", "Bild nach vorn", keys("Ctrl+Shift+PgUp")},
          {"BildNachHinten1", "Bild nach hinten", keys("Ctrl+Shift+PgDown")},
          {"", "", {}},
          {"Dauer1", "Dauer…", {}}}},
        {"Werkzeug1",
         "&Werkzeug",
         {{"Stift1", "Stift", keys("B")},
          {"Linie1", "Linie", keys("L")},
          {"Rechteck1", "Rechteck", keys("R")},
          {"GefuelltesRechteck1", "Gefülltes Rechteck", keys("Shift+R")},
          {"Ellipse1", "Ellipse", keys("E")},
          {"GefuellteEllipse1", "Gefüllte Ellipse", keys("Shift+E")},
          {"Fuellen1", "Füllen", keys("F")},
          {"Auswahl1", "Auswahl", keys("A")}}},
        {"Ansicht1",
         "&Ansicht",
         {{"LedVorschau1", "LED-Vorschau", keys("F5")},
          {"Bildleiste1", "Bildleiste", {}},
          {"Zwiebelhaut1", "Zwiebelhaut", {}},
          {"AnzeigeEinrichten1", "Anzeige einrichten…", {}},
          {"LiveAnzeige1", "Live-Anzeige", keys("F6")}}},
    };
    const auto top = bar->actions();
    // Six menus in the table plus the Info entry, which is a plain action with no menu, make seven
    // top-level actions.
    QCOMPARE(top.size(), int(std::size(expected)) + 1);
    QCOMPARE(top.last()->text(), QStringLiteral("&Info"));
    QCOMPARE(top.last()->objectName(), QStringLiteral("Info1"));
    QVERIFY(!top.last()->menu());
    // Takes the character after '&' in lower case, for example 'e' from "B&earbeiten" and 'b' from
    // "&Bild". A caption without '&' gives indexOf −1, so its first character is used. Equal sizes
    // mean no two top-level entries share a letter.
    QSet<QChar> mnemonics;
    for (QAction *menu : top)
        mnemonics << menu->text().at(menu->text().indexOf(QLatin1Char('&')) + 1).toLower();
    QCOMPARE(mnemonics.size(), top.size());

    for (std::size_t m = 0; m < std::size(expected); ++m) {
        const Menu &menu = expected[m];
        QCOMPARE(top[int(m)]->text(), QString::fromUtf8(menu.caption));
        QCOMPARE(top[int(m)]->menu()->objectName(), QString::fromLatin1(menu.name));
        const auto items = top[int(m)]->menu()->actions();
        QCOMPARE(items.size(), int(menu.items.size()));
        for (int i = 0; i < items.size(); ++i) {
            const Item &item = menu.items[std::size_t(i)];
            // An item must be a separator exactly when the table gives it an empty caption.
            QCOMPARE(items[i]->isSeparator(), QByteArray(item.caption).isEmpty());
            if (*item.name)
                QCOMPARE(items[i]->objectName(), QString::fromLatin1(item.name));
            if (items[i]->isSeparator())
                continue;
            QCOMPARE(items[i]->text(), QString::fromUtf8(item.caption));
            QCOMPARE(items[i]->shortcuts(), item.shortcuts);
            // The picture menu's own items show their images.
            if (QByteArray(menu.name) == "Bild1" && QByteArray(item.name) != "TextEinfuegen1")
                QVERIFY2(DrawsSomething(items[i]->icon()), item.name);
        }
    }
}

void MainWindowTest::shortcutsRunTheirCommands()
{
    RunningZarnit zarnit;
    TForm1 &form = zarnit.Form1();
    QWidget *canvas = zarnit.CanvasWidget();

    ReleaseOn(canvas, CellCentre(3, 4), Qt::LeftButton);
    QCOMPARE(zarnit.Picture().GetPixel(3, 4), 1);
    // Inverting an all-clear picture with one set cell turns that cell off and every other cell
    // on, so (0, 0) goes from 0 to 1.
    QTest::keyClick(&form, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(zarnit.Picture().GetPixel(3, 4), 0);
    QCOMPARE(zarnit.Picture().GetPixel(0, 0), 1);
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(zarnit.Picture().GetPixel(0, 0), 0);

    ReleaseOn(canvas, CellCentre(1, 1), Qt::LeftButton);
    QGuiApplication::clipboard()->clear();
    // Ctrl+S is the "In Zwischenablage kopieren" shortcut, not saving. The 32-by-32 picture must
    // arrive on the clipboard with cell (1, 1) black.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(form.isVisible());
    const QImage exported = QGuiApplication::clipboard()->image();
    QCOMPARE(exported.size(), QSize(32, 32));
    QCOMPARE(exported.pixel(1, 1), qRgb(0, 0, 0));
    zarnit.ActivateMain();

    QGuiApplication::clipboard()->setText(QStringLiteral("kein Bild"));
    QString message;
    // The callback catches the next modal dialog, treats it as a message box, records its text and
    // presses OK. The returned object is held in a named variable for the rest of the test.
    auto answeringMessage = AnswerNextModal([&](QWidget *modal) {
        message = static_cast<QMessageBox *>(modal)->text();
        static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(message, QStringLiteral("In der Zwischenablage befindet sich kein Bild!"));
    zarnit.ActivateMain();

    QString question;
    // Answering No to the quit question must leave the main window open.
    auto answeringQuestion = AnswerNextModal([&](QWidget *modal) {
        question = static_cast<QMessageBox *>(modal)->text();
        static_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
    });
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(question, QStringLiteral("Wollen Sie wirklich beenden?"));
    QVERIFY(form.isVisible());
}

// At start the wait and info windows stay hidden, and the output window opens beside the main
// window. Its left edge is the main frame's left edge plus its width plus 10, at the same top.
void MainWindowTest::startUpOpensTheOutputWindowBesideTheMain()
{
    RunningZarnit zarnit;
    QVERIFY(!zarnit.Form2().isVisible());
    QVERIFY(!zarnit.Form3().isVisible());
    TForm4 &output = zarnit.Form4();
    QVERIFY(output.isVisible());
    const QRect main = zarnit.Form1().frameGeometry();
    QCOMPARE(output.frameGeometry().topLeft(), QPoint(main.left() + main.width() + 10, main.top()));
    const QString empty = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    // An empty 32-by-32 picture gives 32 lines. Each line has four zero byte literals, one for
    // every eight rows.
    QCOMPARE(zarnit.MemoText(), QStringList(32, empty).join(QLatin1Char('\n')));
}

namespace {

// Keeps every event of one type from the object.
class EventSwallower : public QObject {
public:
    EventSwallower(QObject *target, QEvent::Type type) : target_(target), type_(type)
    {
        target_->installEventFilter(this);
    }
    ~EventSwallower() override { target_->removeEventFilter(this); }
    // Returning true stops the event, so each event of the chosen type is kept from the target and
    // all others pass.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == type_; }

private:
    QObject *target_;
    QEvent::Type type_;
};

} // namespace

// Builds the form directly instead of through RunningZarnit, so its activation events can be
// blocked from the start. The output window must still open, in the same place as at a normal
// start-up.
void MainWindowTest::outputWindowDoesNotWaitForTheFirstActivation()
{
    // The output window opens once the main window is on the screen, with or without activation.
    PrepareOnce();
    TForm1 form;
    const EventSwallower noActivation(&form, QEvent::WindowActivate);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OutputWindow().isVisible());
    const QRect main = form.frameGeometry();
    QCOMPARE(form.OutputWindow().frameGeometry().topLeft(),
             QPoint(main.left() + main.width() + 10, main.top()));
    const QString empty = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    QCOMPARE(QString::fromStdString(
                 form.OutputWindow().findChild<DataTextView *>(QStringLiteral("Memo1"))->Text(true)),
             QStringList(32, empty).join(QLatin1Char('\n')));
}

// QIcon::pixmap with a device pixel ratio of 2.0 gives 32-by-32 physical pixels that still measure
// 16 by 16 in device-independent units.
void MainWindowTest::glyphsFollowTheScreenDensity()
{
    // On a screen of twice the density a glyph has twice the pixels in the same room.
    const QPixmap dense = Glyph("tick").pixmap(QSize(16, 16), 2.0);
    QCOMPARE(dense.size(), QSize(32, 32));
    QCOMPARE(dense.deviceIndependentSize(), QSizeF(16, 16));
    QVERIFY(DrawsSomething(QIcon(dense)));
}

// Sets two cells and then turns the four option boxes on one by one. Each box must change the text
// but leave the drawn grid pixel for pixel as it was.
void MainWindowTest::optionBoxesChangeOnlyTheText()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(0, 0), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 1), Qt::LeftButton);
    const QImage grid = zarnit.Canvas().copy();
    const char *boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    for (const char *name : boxes) {
        auto *box = zarnit.Find<QCheckBox>(name);
        const QString before = zarnit.MemoText();
        // The click lands 6 pixels in from the left at half height, on the box's indicator.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY2(box->isChecked(), name);
        QVERIFY2(zarnit.MemoText() != before, name);
        QCOMPARE(zarnit.Canvas(), grid);
    }
    // With all four options on, the text must equal what ShownDataText builds from the picture
    // with every option set.
    QCOMPARE(zarnit.MemoText(), ShownDataText(zarnit.Picture(), {true, true, true, true}));
    for (const char *name : boxes)
        QTest::mouseClick(zarnit.Find<QCheckBox>(name), Qt::LeftButton, {}, QPoint(6, 8));
    // Clicking each box again turns it off, and the text has 32 lines again (31 line breaks).
    QCOMPARE(zarnit.MemoText().count(QLatin1Char('\n')), 31);
    QVERIFY(zarnit.MemoText().endsWith(
        QStringLiteral("\nData  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000")));
}

// Text typed into the output box stays there until the next change. Toggling CheckBox3 on and off
// makes two changes and so rebuilds the text, which drops the typed line.
void MainWindowTest::userEditsInTheMemoAreOverwritten()
{
    RunningZarnit zarnit;
    auto *memo = zarnit.Find<DataTextView>("Memo1");
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QString original = zarnit.MemoText();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("eigene Zeile"));
    QCOMPARE(zarnit.MemoText(), original + QStringLiteral("\neigene Zeile"));
    zarnit.ActivateMain();
    zarnit.Find<QCheckBox>("CheckBox3")->click();
    zarnit.Find<QCheckBox>("CheckBox3")->click();
    QCOMPARE(zarnit.MemoText(), original);
}

// After the output window is moved and closed, the next drawing reopens it at the computed place
// rather than where the user left it. Activating the main window alone does the same.
void MainWindowTest::closedOutputWindowReopensAtTheComputedPlace()
{
    RunningZarnit zarnit;
    TForm4 &output = zarnit.Form4();
    output.move(40, 40);
    output.close();
    QVERIFY(!output.isVisible());
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(5, 5), Qt::LeftButton);
    QVERIFY(output.isVisible());
    const QRect main = zarnit.Form1().frameGeometry();
    // right() is left + width − 1, so right() + 1 + 10 gives the same place as left + width + 10
    // used in the start-up test.
    QCOMPARE(output.frameGeometry().topLeft(), QPoint(main.right() + 1 + 10, main.top()));
    // The cell at row 5 sets the sixth digit of its column's first byte. Row 0 sets the first
    // digit, as the height test shows with &B10000000.
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("&B00000100")));

    // Activation alone reopens it as well.
    output.close();
    QApplication::setActiveWindow(&zarnit.Form2());
    QVERIFY(zarnit.ActivateMain());
    // QTRY_VERIFY polls until the window is visible or its time runs out, because reopening may
    // wait for the event loop.
    QTRY_VERIFY(output.isVisible());
}

// While the output window stays open, a drawing, an option change and an activation must all leave
// it where the user moved it.
void MainWindowTest::movedOutputWindowStaysWhereItWasPut()
{
    RunningZarnit zarnit;
    TForm4 &output = zarnit.Form4();
    output.move(60, 70);
    const QPoint place = output.pos();
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
    zarnit.Find<QCheckBox>("CheckBox2")->click();
    zarnit.ActivateMain();
    QCOMPARE(output.pos(), place);
}

// The output window has a fixed size and no minimize or maximize button, and the text box sits at
// a fixed rectangle inside it.
void MainWindowTest::outputWindowLayout()
{
    RunningZarnit zarnit;
    TForm4 &output = zarnit.Form4();
    QCOMPARE(output.windowTitle(), QStringLiteral("Zarnit - Datenausgabe"));
    // The text box as ever, and under it the format's controls.
    QCOMPARE(output.size(), QSize(377, 525));
    QCOMPARE(output.minimumSize(), output.maximumSize());
    QVERIFY(!output.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!output.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(zarnit.Find<QWidget>("Memo1")->geometry(), QRect(10, 8, 351, 441));
}

void MainWindowTest::memoContextMenuIsGerman()
{
    RunningZarnit zarnit;
    // The returned menu has no parent here, so the unique_ptr deletes it when the test ends.
    std::unique_ptr<QMenu> menu(zarnit.Find<DataTextView>("Memo1")->CreateContextMenu(nullptr));
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(entries, (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen",
                                   "Löschen", "Alles auswählen"}));
}

void MainWindowTest::everyWindowGoesWithTheMainWindow()
{
    // Torn down with everything busy: the banner running, a stroke not finished, a column marked,
    // the output window open. Nothing of it may reach a window that is half gone (the sanitizer
    // build would stop here), and no window of the program is left.
    const auto ownWindows = [] {
        // Collects the top-level widgets whose object names are exactly Form1 to Form4 or
        // LedPreview.
        QStringList names;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (QRegularExpression(QStringLiteral("^(Form[1-4]|LedPreview)$"))
                    .match(window->objectName())
                    .hasMatch())
                names << window->objectName();
        return names;
    };
    {
        RunningZarnit zarnit;
        // F5 opens the LED preview, and the two clicks start its running display. The press and
        // move below leave a stroke open without a release.
        QTest::keyClick(&zarnit.Form1(), Qt::Key_F5);
        LedPreview &preview = zarnit.Form1().LedPreviewWindow();
        preview.findChild<QAbstractButton *>(QStringLiteral("Running"))->click();
        preview.findChild<QAbstractButton *>(QStringLiteral("StartStop"))->click();
        QTest::mousePress(zarnit.CanvasWidget(), Qt::LeftButton, {}, CellCentre(1, 1));
        MoveOver(zarnit.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
        QCOMPARE(zarnit.Picture().GetPixel(1, 1), 1);
        auto *memo = zarnit.Find<DataTextView>("Memo1");
        // A click on the first line of the output box marks a column on the canvas.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->LineRect(0).center());
        QVERIFY(!zarnit.Form1().Canvas().ColumnMark().isEmpty());
        // Form1 to Form4 and the LED preview are five windows, all of which must exist before
        // teardown.
        QCOMPARE(ownWindows().size(), 5);
    }
    // Delivers the events still posted after RunningZarnit went out of scope, before the window
    // list is checked.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ownWindows(), QStringList());
}

// "Höhe:" gives every frame the height chosen with the keys: the grid shows only its rows, the text
// has a byte literal for every eight of them, the status bar says what went, and undo brings the
// rows back with the box.
void MainWindowTest::heightBoxSetsEveryFramesHeight()
{
    RunningZarnit zarnit;
    // Finds a menu action anywhere in the main window by its object name.
    const auto item = [&zarnit](const char *name) {
        return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
    };
    auto *box = zarnit.Find<QComboBox>("HeightBox");
    QCOMPARE(box->currentText(), QStringLiteral("32"));
    QCOMPARE(box->count(), 4);
    // The cell in row 12 lies below the first eight rows and is lost at height 8. The cell at (0,
    // 0) survives.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(0, 0), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(1, 12), Qt::LeftButton);
    item("NeuesBild1")->trigger();
    const QString before = zarnit.MemoText();
    // Each Up press moves the combo box one entry back. Three presses go from "32" to "8", so "8"
    // is the first of the four entries and "32" the last.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("8"));
    for (const Frame &frame : zarnit.Form1().Document().AllFrames())
        QCOMPARE(frame.picture.Height(), 8);
    // Only the cell at row 12 falls outside rows 0 to 7, so the notice counts one removed cell.
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(),
             QStringLiteral("Höhe 8: 1 gesetzte Zelle entfernt."));
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // At height 8 each Data line holds a single byte: "Data  &B" is 8 characters and the 8 digits
    // make 16.
    for (const QString &line : zarnit.MemoText().split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Data  &B")))
            QCOMPARE(line.size(), 16);
    // Across all frames only column 0's cell in row 0 remains, so exactly one line reads
    // &B10000000.
    QCOMPARE(zarnit.MemoText().count(QStringLiteral("Data  &B10000000")), 1);
    // The grid ends under row 7, and the pen draws nothing below it.
    const QRgb below = zarnit.Canvas().pixel(CellCentre(0, 8));
    QVERIFY(below != GridPainter::SetColour && below != GridPainter::ClearColour);
    const QString eightRows = zarnit.MemoText();
    // A click at row 20, below the shortened grid, must not change the text.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(3, 20), Qt::LeftButton);
    QCOMPARE(zarnit.MemoText(), eightRows);

    // Each height the keys stepped through was a step of its own.
    for (int step = 0; step < 3; ++step)
        item("Rueckgaengig1")->trigger();
    QCOMPARE(box->currentText(), QStringLiteral("32"));
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(), QString());
    QCOMPARE(zarnit.MemoText(), before);
    QCOMPARE(zarnit.Form1().Document().AllFrames()[0].picture.GetPixel(1, 12), 1);
}

// QTEST_MAIN provides main(), which creates the application object and runs each private slot of
// MainWindowTest.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
