// Tests of the clipboard import and export through the real main window, of the picture adapter,
// and of the bound on pasted Data lines.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"

#include "io/PictureImage.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSpinBox>
#include <QtTest>

namespace {

// Rows of a picture as text, '#' for set cells, cut to the given size.
QStringList Rows(const TBitImage &picture, int columns, int rows)
{
    // One string per row, read cell by cell with GetPixel, so a test compares only the given
    // corner of a picture that may be wider or taller.
    QStringList art;
    for (int y = 0; y < rows; ++y) {
        QString row;
        for (int x = 0; x < columns; ++x)
            row += picture.GetPixel(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        art << row;
    }
    return art;
}

// An image painted from ASCII art: each character picks a colour from the table.
QImage ImageFromArt(const QStringList &art, const QHash<QChar, QColor> &colours, QImage::Format format)
{
    // Painted in ARGB32 first so that any colour, transparent ones too, can be set per pixel, then
    // converted to the format under test; the width comes from the first row.
    QImage image(art.first().size(), art.size(), QImage::Format_ARGB32);
    for (int y = 0; y < art.size(); ++y)
        for (int x = 0; x < art[y].size(); ++x)
            image.setPixelColor(x, y, colours.value(art[y][x]));
    return image.convertToFormat(format);
}

// Presses Ctrl+L and answers the missing-picture message if it comes; returns its text, if any.
QString PressImport(RunningZarnit &zarnit)
{
    zarnit.ActivateMain();
    // Shared because the answer lambda is copied into the timer's connection; every copy fills the
    // same list, and an empty list joins to an empty string when no box came.
    auto message = std::make_shared<QStringList>();
    auto answering = AnswerNextModal([message](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        *message << box->windowTitle() << box->text() << QString::number(box->icon())
                 << QString::number(box->buttons().size()) << box->buttons().first()->text();
        box->buttons().first()->click();
    });
    // The import, and a message it shows, run within the key press.
    QTest::keyClick(&zarnit.Form1(), Qt::Key_L, Qt::ControlModifier);
    return message->join(QLatin1Char('|'));
}

// Gives the bytes of the image as a file of the named format would hold them, so a test can put
// encoded data on the clipboard, or cut and spoil it, instead of a ready QImage.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The joined record PressImport returns for the missing-picture box: its title, its text, icon 0
// (QMessageBox::NoIcon) and a single button captioned OK.
const QString NoPicture = QStringLiteral("Zarnit|In der Zwischenablage befindet sich kein Bild!|0|1|OK");

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void importedCells_data();
    void importedCells();
    void importNeverChangesTheWidth();
    void importShowsTheWaitWindowAndRefreshes();
    void nothingUsableShowsTheMessage_data();
    void nothingUsableShowsTheMessage();
    void encodedImageBytesAreRead();
    void oddImages_data();
    void oddImages();
    void hugeImageLooksOnlyAtTheCorner();
    void exportGivesABlackAndWhiteBitmap();
    void exportThenImportRestores();
    void allSetPictureComesBackSet();
    void pastedDataLinesAreBoundedTo256MiB();
    void dataLinesOfAnotherHeight();
};

void ClipboardTest::importedCells_data()
{
    // Which colour is background is the colour rule's own test; here the images as the clipboard
    // hands them over, in Qt's formats, reach the rule as the colours they show.
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QStringList>("expected"); // the top-left 12 x 4 cells

    // Pure white and pure black, so the expected art is the input art unchanged.
    const QHash<QChar, QColor> bw = {{'.', Qt::white}, {'#', Qt::black}};
    QTest::newRow("black on white") << ImageFromArt(
                                           {"..#.........", ".#.#........", "............", "#..........#"},
                                           bw, QImage::Format_RGB32)
                                    << QStringList{"..#.........", ".#.#........", "............",
                                                   "#..........#"};
    // A one-bit image of 4 x 2 lands in the top-left corner; the rest of the 12 x 4 cells stay
    // clear.
    QTest::newRow("1-bit indexed") << ImageFromArt({"#..#", ".##."}, bw, QImage::Format_Mono)
                                   << QStringList{"#..#........", ".##.........", "............",
                                                  "............"};
    // Levels 30 and 120 come out set and 220 clear: "abc" gives "##." and "cba" gives ".##".
    QTest::newRow("grey levels") << ImageFromArt({"abc", "cba"},
                                                 {{'a', QColor(30, 30, 30)},
                                                  {'b', QColor(120, 120, 120)},
                                                  {'c', QColor(220, 220, 220)}},
                                                 QImage::Format_Grayscale8)
                                 << QStringList{"##..........", ".##.........", "............",
                                                "............"};
    // Transparent pixels count as the white they show on, even where their colour is black.
    QTest::newRow("alpha") << ImageFromArt({"t#t", "#tt"}, {{'t', QColor(0, 0, 0, 0)}, {'#', Qt::black}},
                                           QImage::Format_ARGB32)
                           << QStringList{".#..........", "#...........", "............", "............"};
}

void ClipboardTest::importedCells()
{
    QFETCH(QImage, image);
    QFETCH(QStringList, expected);
    // Each row starts a fresh program, so no picture or clipboard state carries over between rows.
    RunningZarnit zarnit;
    QGuiApplication::clipboard()->setImage(image);
    // An empty string means no message box appeared.
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(Rows(zarnit.Picture(), 12, 4), expected);
    // The picture keeps its width of 32, however wide the image was.
    QCOMPARE(zarnit.Picture().Width(), 32);
}

void ClipboardTest::importNeverChangesTheWidth()
{
    RunningZarnit zarnit;
    // The 5 x 10 black block at (30, 30) reaches into the 32 x 32 picture only at columns 30 and
    // 31 and rows 30 and 31: 2 x 2 cells.
    QImage wide(100, 40, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QPainter(&wide).fillRect(QRect(30, 30, 5, 10), Qt::black);
    QGuiApplication::clipboard()->setImage(wide);
    PressImport(zarnit);
    QCOMPARE(zarnit.Picture().Width(), 32);
    QCOMPARE(CountSet(zarnit.Picture()), 2 * 2);

    // All black but its top-left pixel; the second import must also clear the 2 x 2 block left by
    // the first, since that block lies outside this image.
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::black);
    small.setPixelColor(0, 0, Qt::white);
    QGuiApplication::clipboard()->setImage(small);
    PressImport(zarnit);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            QCOMPARE(zarnit.Picture().GetPixel(x, y), x < 10 && y < 10 && (x || y) ? 1 : 0);
}

void ClipboardTest::importShowsTheWaitWindowAndRefreshes()
{
    RunningZarnit zarnit;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(3, 3, Qt::black);
    QGuiApplication::clipboard()->setImage(image);
    // Counts how often the main window reports the data as updated during the import.
    QSignalSpy updates(&zarnit.Form1(), &TForm1::DataUpdated);
    bool waitWindowShown = false;
    QWidget *wait = &zarnit.Form2();
    // The wait window is hidden again before PressImport returns, so only an event filter can tell
    // it was shown; returning false lets the Show event go on as usual.
    struct ShowWatcher : QObject {
        bool *shown;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                *shown = true;
            return false;
        }
    } watcher;
    watcher.shown = &waitWindowShown;
    wait->installEventFilter(&watcher);
    PressImport(zarnit);
    QVERIFY(waitWindowShown);
    QVERIFY(!wait->isVisible());
    QVERIFY(updates.count() >= 1);
    // The set cell at (3, 3) is painted in the colour the canvas uses for set cells, so the canvas
    // was repainted after the import.
    QCOMPARE(zarnit.Canvas().pixel(CellCentre(3, 3)), qRgb(128, 0, 128));
    // The output box was rebuilt, since its text now holds a binary literal with the imported
    // cell.
    QVERIFY(zarnit.MemoText().contains(QStringLiteral("&B00010000")));
}

void ClipboardTest::nothingUsableShowsTheMessage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << "text/plain" << QByteArray("kein Bild");
    QTest::newRow("html") << "text/html" << QByteArray("<img src=\"x.png\">");
    // An empty format means the clipboard gets a QMimeData with no formats at all.
    QTest::newRow("empty clipboard") << QString() << QByteArray();
    // A PNG signature followed by bytes that are not a PNG body.
    QTest::newRow("png that is not one") << "image/png" << QByteArray("\x89PNG\r\n\x1a\nkaputt");
    QTest::newRow("empty bmp") << "image/bmp" << QByteArray();
}

void ClipboardTest::nothingUsableShowsTheMessage()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, content);
    RunningZarnit zarnit;
    // One cell is drawn first, so the test can show that a refused import leaves the picture as it
    // was.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(4, 4), Qt::LeftButton);
    // The clipboard takes ownership of the QMimeData, hence the bare new.
    auto *data = new QMimeData;
    if (!format.isEmpty())
        data->setData(format, content);
    QGuiApplication::clipboard()->setMimeData(data);
    const QString before = zarnit.MemoText();
    QCOMPARE(PressImport(zarnit), NoPicture);
    QCOMPARE(CountSet(zarnit.Picture()), 1);
    QCOMPARE(zarnit.MemoText(), before);
    QVERIFY(!zarnit.Form2().isVisible());
}

void ClipboardTest::encodedImageBytesAreRead()
{
    RunningZarnit zarnit;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(1, 1, Qt::black);
    auto *data = new QMimeData;
    // Only encoded PNG bytes under image/png are offered, with no QImage, so the import must read
    // the file bytes itself.
    data->setData(QStringLiteral("image/png"), Encoded(image, "PNG"));
    QGuiApplication::clipboard()->setMimeData(data);
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(Rows(zarnit.Picture(), 3, 2), (QStringList{"...", ".#."}));
}

void ClipboardTest::oddImages_data()
{
    // Either an image or encoded bytes in a format; the cells expected set, or none with the message.
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QPoint>>("setCells");
    QTest::addColumn<bool>("message");

    // Index 0 is white and index 1 black; all white but pixel (0, 5), which must be found although
    // the image is 100000 rows tall.
    QImage tall(1, 100000, QImage::Format_Mono);
    tall.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    tall.fill(0);
    tall.setPixel(0, 5, 1);
    QImage wide(100000, 1, QImage::Format_Mono);
    wide.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    wide.fill(0);
    wide.setPixel(7, 0, 1);
    // Raw 16-bit levels: 60000 is light, 1000 dark, the dark one at (3, 2).
    QImage grey16(9, 7, QImage::Format_Grayscale16);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            reinterpret_cast<quint16 *>(grey16.scanLine(y))[x] = x == 3 && y == 2 ? 1000 : 60000;
    // A palette of one entry, so every pixel has the same dark red.
    QImage oneEntry(6, 4, QImage::Format_Indexed8);
    oneEntry.setColorTable({qRgb(200, 30, 30)});
    oneEntry.fill(0);
    // Only alpha: pixel (1, 2) is opaque and the rest transparent, which shows as white.
    QImage alphaOnly(4, 4, QImage::Format_Alpha8);
    alphaOnly.fill(0);
    alphaOnly.scanLine(2)[1] = 255;
    QImage small(12, 10, QImage::Format_RGB32);
    small.fill(Qt::white);
    const QByteArray png = Encoded(small, "PNG");
    QByteArray bogusBmp = Encoded(small, "BMP");
    // Eight header bytes from offset 10 onward are overwritten with 0xff, leaving the header's
    // fields there without sensible values.
    bogusBmp.replace(10, 8, QByteArray(8, '\xff'));

    const QList<QPoint> none;
    // A null QImage: zero by zero, which must give the message.
    QTest::newRow("zero size") << QImage() << QString() << QByteArray() << none << true;
    QTest::newRow("1 x 100000") << tall << QString() << QByteArray() << QList<QPoint>{{0, 5}} << false;
    QTest::newRow("100000 x 1") << wide << QString() << QByteArray() << QList<QPoint>{{7, 0}} << false;
    // The first half of a valid PNG.
    QTest::newRow("truncated png") << QImage() << "image/png" << png.left(png.size() / 2) << none << true;
    QTest::newRow("bmp with a bogus header") << QImage() << "image/bmp" << bogusBmp << none << true;
    QTest::newRow("16-bit grey png") << QImage() << "image/png" << Encoded(grey16, "PNG")
                                     << QList<QPoint>{{3, 2}} << false;
    // One dark red alone: drawn everywhere.
    QList<QPoint> everyCell;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            everyCell << QPoint(x, y);
    QTest::newRow("one-entry palette") << oneEntry << QString() << QByteArray() << everyCell << false;
    QTest::newRow("alpha only") << alphaOnly << QString() << QByteArray() << QList<QPoint>{{1, 2}} << false;
}

void ClipboardTest::oddImages()
{
    QFETCH(QImage, image);
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QPoint>, setCells);
    QFETCH(bool, message);
    RunningZarnit zarnit;
    // The cell at (20, 20) is drawn first; when the message comes, it must be the only set cell
    // afterwards.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(20, 20), Qt::LeftButton);
    // An empty format means the row supplies a QImage; otherwise its bytes go on the clipboard
    // under that format.
    if (format.isEmpty()) {
        QGuiApplication::clipboard()->setImage(image);
    } else {
        auto *data = new QMimeData;
        data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    QCOMPARE(PressImport(zarnit), message ? NoPicture : QString());
    if (message) {
        QCOMPARE(CountSet(zarnit.Picture()), 1);
        QCOMPARE(zarnit.Picture().GetPixel(20, 20), 1);
    } else {
        QCOMPARE(CountSet(zarnit.Picture()), int(setCells.size()));
        for (const QPoint &cell : setCells)
            QCOMPARE(zarnit.Picture().GetPixel(cell.x(), cell.y()), 1);
    }
    QCOMPARE(zarnit.Picture().Width(), 32);
}

void ClipboardTest::hugeImageLooksOnlyAtTheCorner()
{
    // 20000 x 20000 at one bit a pixel: 50 MB, which the import must not walk through.
    QImage huge(20000, 20000, QImage::Format_Mono);
    huge.fill(0);
    huge.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    huge.setPixel(5, 6, 1);
    huge.setPixel(19999, 19999, 1);
    TBitImage picture;
    picture.SetWidth(1000);
    // Imported straight into a picture 1000 cells wide, without the window, before the same image
    // goes through the clipboard.
    ImportPicture(picture, huge);
    QCOMPARE(CountSet(picture), 1);
    QCOMPARE(picture.GetPixel(5, 6), 1);

    RunningZarnit zarnit;
    QGuiApplication::clipboard()->setImage(huge);
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(CountSet(zarnit.Picture()), 1);
}

void ClipboardTest::exportGivesABlackAndWhiteBitmap()
{
    RunningZarnit zarnit;
    // Widens the picture to 40 columns; the exported bitmap must follow the width.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(40);
    // Cells in the far corner and at the origin, so the export's first and last pixels are
    // checked.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(39, 31), Qt::LeftButton);
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(0, 0), Qt::LeftButton);

    QStringList visibility;
    struct Watcher : QObject {
        QStringList *log;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                *log << object->objectName() + (event->type() == QEvent::Show ? "+" : "-");
            return false;
        }
    } watcher;
    watcher.log = &visibility;
    zarnit.Form1().installEventFilter(&watcher);
    zarnit.Form2().installEventFilter(&watcher);
    // The export hides the main window, shows and hides the wait window, and then shows the main
    // window again, in that order.
    QTest::keyClick(&zarnit.Form1(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(visibility, (QStringList{"Form1-", "Form2+", "Form2-", "Form1+"}));

    const QImage exported = QGuiApplication::clipboard()->image();
    // 40 columns from the spin box and 32 rows.
    QCOMPARE(exported.size(), QSize(40, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            QCOMPARE(exported.pixel(x, y),
                     (x == 0 && y == 0) || (x == 39 && y == 31) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QStringList formats = QGuiApplication::clipboard()->mimeData()->formats();
    // application/x-qt-image is the format Qt lists for an image placed on the clipboard as a
    // QImage.
    QVERIFY2(formats.contains(QStringLiteral("application/x-qt-image")), qPrintable(formats.join(' ')));
}

void ClipboardTest::exportThenImportRestores()
{
    RunningZarnit zarnit;
    for (QPoint cell : {QPoint(0, 0), QPoint(1, 5), QPoint(31, 31), QPoint(17, 12)})
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(cell.x(), cell.y()), Qt::LeftButton);
    const QStringList drawn = Rows(zarnit.Picture(), 32, 32);
    QTest::keyClick(&zarnit.Form1(), Qt::Key_S, Qt::ControlModifier);
    // BitBtn2 leaves no cell set, as the count just below shows; the import then has to bring back
    // all four drawn cells.
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(Rows(zarnit.Picture(), 32, 32), drawn);
}

void ClipboardTest::allSetPictureComesBackSet()
{
    // Its bitmap is all black, and one dark colour alone is drawn.
    RunningZarnit zarnit;
    // BitBtn3 sets every cell, and the export gives an all-black bitmap; that single colour must
    // still read back as set.
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QTest::keyClick(&zarnit.Form1(), Qt::Key_S, Qt::ControlModifier);
    zarnit.Find<QAbstractButton>("BitBtn2")->click();
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(CountSet(zarnit.Picture()), 32 * 32);
}

void ClipboardTest::pastedDataLinesAreBoundedTo256MiB()
{
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 3), Qt::LeftButton);
    // The rows and the history length are kept, so the test can show that a refused paste changes
    // neither.
    const std::string before = RowsOf(zarnit.Picture());
    const int steps = zarnit.Form1().Document().History().Count();
    // Ctrl+Shift+V pastes Data lines; MessageOf returns "title: text" of the box it shows, or an
    // empty string.
    const auto paste = [&zarnit] {
        zarnit.ActivateMain();
        return MessageOf([&zarnit] {
            QTest::keyClick(&zarnit.Form1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        });
    };
    // A Data line whose comment makes the text 256 MiB long, counted in UTF-8, and a byte more: room
    // for the text of the largest document.
    const qsizetype limit = qsizetype{256} * 1024 * 1024;
    const QString line = QStringLiteral("Data 128, 0, 0, 0 '");
    const QString refused =
        QStringLiteral("Zarnit: Die Data-Zeilen können nicht eingefügt werden.\n\n"
                       "Die Zwischenablage hält mehr als 256 MiB Text; so viel liest Zarnit nicht.");
    // The line takes 19 ASCII characters. The first text is x's to limit + 1 bytes. The second
    // uses U+00E4, two bytes in UTF-8: (268435437 / 2) + 1 = 134217719 characters give 268435438
    // bytes, plus 19 makes limit + 1, although it has only about half as many UTF-16 characters.
    for (const QString &tooLong : {line + QString(limit - line.size() + 1, QLatin1Char('x')),
                                   line + QString((limit - line.size()) / 2 + 1, QChar(0xE4))}) {
        QGuiApplication::clipboard()->setText(tooLong);
        QCOMPARE(paste(), refused);
        QCOMPARE(RowsOf(zarnit.Picture()), before);
        QCOMPARE(zarnit.Form1().Document().History().Count(), steps);
    }
    // Exactly limit bytes are still accepted.
    QGuiApplication::clipboard()->setText(line + QString(limit - line.size(), QLatin1Char('x')));
    QCOMPARE(paste(), QString());
    // One statement: one column, and a clear one added, as the width steps in twos.
    QCOMPARE(RowsOf(zarnit.Picture()), RowsOf(PictureFromRows(2, {"#."})));
}

// Data lines of another height give a document of one frame their height; the clipboard's picture
// then keeps it. Over several frames, lines of another height are refused and nothing changes.
void ClipboardTest::dataLinesOfAnotherHeight()
{
    RunningZarnit zarnit;
    const auto pasteLines = [&zarnit](const QString &lines) {
        QGuiApplication::clipboard()->setText(lines);
        zarnit.ActivateMain();
        return MessageOf([&zarnit] {
            QTest::keyClick(&zarnit.Form1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        });
    };
    // Each binary literal is one column of 8 rows, and its lowest bit is the top row: &B00000001
    // sets row 0 of column 0, and &B10000000 sets row 7 of column 1.
    QCOMPARE(pasteLines(QStringLiteral("Data  &B00000001\r\nData  &B10000000")), QString());
    QCOMPARE(zarnit.Picture().Height(), 8);
    // The height box follows the height the pasted lines set.
    QCOMPARE(zarnit.Find<QComboBox>("HeightBox")->currentText(), QStringLiteral("8"));
    QCOMPARE(RowsOf(zarnit.Picture()),
             RowsOf(PictureFromRows(2, {"#.", "..", "..", "..", "..", "..", "..", ".#"}, 8)));

    // A black picture 40 rows high fills the 8 rows (and the 2 columns) there are.
    QImage black(4, 40, QImage::Format_RGB32);
    // Four columns of 40 rows; only the picture's 2 columns and 8 rows take it, giving 2 x 8 set
    // cells.
    black.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(black);
    QCOMPARE(PressImport(zarnit), QString());
    QCOMPARE(zarnit.Picture().Height(), 8);
    QCOMPARE(CountSet(zarnit.Picture()), 2 * 8);

    // Triggering NeuesBild1 leaves a document of two frames, which is the count the refusal below
    // names.
    zarnit.Form1().findChild<QAction *>(QStringLiteral("NeuesBild1"))->trigger();
    const QString text = zarnit.MemoText();
    const int steps = zarnit.Form1().Document().History().Count();
    // Decimal values make each line describe 16 rows, while the frames are 8 high, so the paste is
    // refused.
    QCOMPARE(
        pasteLines(QStringLiteral("Data 1, 2\r\nData 3, 4")),
        QStringLiteral("Zarnit: Die Data-Zeilen können nicht eingefügt werden.\n\nSie beschreiben ein Bild "
                       "von 16 Zeilen, die 2 Bilder hier sind 8 Zeilen hoch. Stellen Sie zuerst „Höhe:“ "
                       "auf 16."));
    // A refused paste leaves the output text and the history as they were.
    QCOMPARE(zarnit.MemoText(), text);
    QCOMPARE(zarnit.Form1().Document().History().Count(), steps);
}

// QTEST_MAIN makes the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(ClipboardTest)
#include "test_clipboard.moc"
