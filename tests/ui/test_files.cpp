// Tests of picture files, drops, the title, the close question and Data lines through the
// clipboard, all through the real main window.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "TestSeed.h"
#include "document/PictureDocument.h"
#include "formats/GifFile.h"
#include "io/ImageFileIo.h"
#include "windows/FileActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

namespace {

// Set cells of the test picture, 10 columns wide: a corner, the bottom row and a column apart.
const QList<QPoint> DrawnCells = {{0, 0}, {4, 7}, {4, 8}, {7, 20}, {9, 31}};

// Builds the test picture as a white RGB32 image with DrawnCells in black, leaving out cells that
// fall outside a smaller size, so width 6 keeps only 0,0 4,7 4,8.
QImage DrawnImage(int width = 10, int height = 32)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint &cell : DrawnCells)
        if (cell.x() < width && cell.y() < height)
            image.setPixelColor(cell, Qt::black);
    return image;
}

// The cells the drawn image gives, as "x,y" pairs column by column.
QString DrawnCellsOf(const TBitImage &picture)
{
    // Walks every row up to MaxHeight even for a lower picture, column by column, so the order of
    // the string matches expected lists such as "0,0 4,7 4,8 7,20 9,31".
    QStringList cells;
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (picture.GetPixel(x, y))
                cells << QStringLiteral("%1,%2").arg(x).arg(y);
    return cells.join(QLatin1Char(' '));
}

// An uncompressed TGA, which Qt reads (in the TrueVision 2.0 form, with its footer) but does not write.
QByteArray Tga(const QImage &image)
{
    // The 18-byte header holds image type 2 at byte 2, width and height as little-endian 16-bit
    // values at bytes 12 to 15, 24 bits a pixel, and bit 5 of the descriptor for rows from the
    // top.
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // true colour
    bytes[12] = char(image.width() & 0xff);
    bytes[13] = char(image.width() >> 8);
    bytes[14] = char(image.height() & 0xff);
    bytes[15] = char(image.height() >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20; // rows from the top
    // Pixels go in blue, green, red order, row by row from the top.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes += char(qBlue(pixel));
            bytes += char(qGreen(pixel));
            bytes += char(qRed(pixel));
        }
    // The footer is eight zero bytes of offsets, then the 17-character signature with its closing
    // NUL, 18 bytes in all.
    return bytes + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QAction *Item(RunningZarnit &zarnit, const char *name)
{
    // Finds a menu action by object name; a misspelt name gives null.
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

// Counts the steps in the undo history; tests compare the count before and after to show that a
// failed action made no step.
int Steps(RunningZarnit &zarnit) { return zarnit.Form1().Document().History().Count(); }

} // namespace

// The slots share folder_, one temporary folder for the whole run, so a later test may write over
// a name used earlier, as happens with bild.png.
class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensEveryFormat_data();
    void opensEveryFormat();
    void widthFollowsTheImage_data();
    void widthFollowsTheImage();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void savesBlackAndWhite_data();
    void savesBlackAndWhite();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void anEncoderThatFailsSavesNothing();
    void savingReplacesTheFileWhole();
    void whatZarnitWritesReadsBackExactly_data();
    void whatZarnitWritesReadsBackExactly();
    void gifFramesReadBackExactly();
    void aFileChangedOnOpeningIsNotOverwrittenUnasked_data();
    void aFileChangedOnOpeningIsNotOverwrittenUnasked();
    void titleShowsTheFileAndChanges();
    void closingAsksOnlyForUnkeptDrawings();
    void dropsOpen();
    void dataLinesRoundTrip_data();
    void dataLinesRoundTrip();
    void pastedStatementsGiveTheWidth();
    void badDataLinesChangeNothing_data();
    void badDataLinesChangeNothing();
    void openingCancelledHalfwayChangesNothing();

private:
    QTemporaryDir folder_;
};

// Every path below lies in folder_, so a failure to make it stops the run here.
void FilesTest::initTestCase() { QVERIFY(folder_.isValid()); }

void FilesTest::opensEveryFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Each format Qt writes gets the same drawn image encoded in memory; a format the build lacks
    // fails inside the data function itself.
    for (const char *format : {"png", "bmp", "pbm", "pgm", "ppm", "xbm", "xpm", "ico", "tiff", "webp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(100); // lossless WebP
        QVERIFY2(writer.write(DrawnImage()), format);
        QTest::newRow(format) << QStringLiteral("bild.") + QString::fromLatin1(format) << bytes;
    }
    // Qt does not write TGA or SVG, so the TGA is built by hand and the SVG draws one black 1 × 1
    // rect for each drawn cell over a white ground.
    QTest::newRow("tga") << QStringLiteral("bild.tga") << Tga(DrawnImage());
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='32'>"
                     "<rect width='10' height='32' fill='white'/>";
    for (const QPoint &cell : DrawnCells)
        svg += QStringLiteral("<rect x='%1' y='%2' width='1' height='1' fill='black'/>")
                   .arg(cell.x())
                   .arg(cell.y())
                   .toLatin1();
    QTest::newRow("svg") << QStringLiteral("bild.svg") << svg + "</svg>";
}

void FilesTest::opensEveryFormat()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = folder_.filePath(name);
    QVERIFY(WriteFile(path, bytes));
    RunningZarnit zarnit;
    // Opening must succeed with no message at all.
    QVERIFY(MessageOf([&] { QVERIFY(zarnit.Form1().Files().Open(path)); }).isEmpty());
    // Width 10 is already even, so the picture takes the image's width unchanged, and the spin
    // box, memo and title follow it.
    QCOMPARE(zarnit.Picture().Width(), 10);
    QCOMPARE(DrawnCellsOf(zarnit.Picture()), QStringLiteral("0,0 4,7 4,8 7,20 9,31"));
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 10);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QCOMPARE(zarnit.Form1().windowTitle(), QStringLiteral("Zarnit V0.3 - ") + name);
}

void FilesTest::widthFollowsTheImage_data()
{
    // The width rounds up to even and stops at 4096: 1 gives 2, 9 gives 10 and 4095 gives 4096,
    // each with no notice, while 4097 columns or 40 rows are cropped with a notice.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("notice");
    QTest::newRow("1 column") << QSize(1, 32) << 2 << QString();
    QTest::newRow("odd") << QSize(9, 32) << 10 << QString();
    QTest::newRow("4095") << QSize(4095, 32) << 4096 << QString();
    QTest::newRow("4096") << QSize(4096, 32) << 4096 << QString();
    QTest::newRow("4097") << QSize(4097, 32) << 4096
                          << QStringLiteral("Übernommen: nur die linken 4096 von 4097 Spalten.");
    QTest::newRow("tall") << QSize(10, 40) << 10
                          << QStringLiteral("Übernommen: nur die oberen 32 von 40 Zeilen.");
    QTest::newRow("low") << QSize(10, 9) << 10 << QString();
}

void FilesTest::widthFollowsTheImage()
{
    QFETCH(QSize, size);
    QFETCH(int, width);
    QFETCH(QString, notice);
    QImage image = DrawnImage(size.width(), size.height());
    // Cells beyond what becomes the picture do not count; a black column at 4096 would.
    for (int y = 0; y < size.height(); ++y)
        if (size.width() > 4096)
            image.setPixelColor(4096, y, Qt::black);
    // Row 35 lies below the 32 rows kept, so this cell must not show either.
    if (size.height() > 32)
        image.setPixelColor(3, 35, Qt::black);
    const QString path = folder_.filePath(QStringLiteral("breite.png"));
    QVERIFY(image.save(path));
    RunningZarnit zarnit;
    QVERIFY(zarnit.Form1().Files().Open(path));
    QCOMPARE(zarnit.Picture().Width(), width);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), width);
    QCOMPARE(zarnit.Find<QLabel>("NoticePanel")->text(), notice);
    // Only the drawn cells inside the image are expected; for the 10 × 9 image that leaves 0,0 4,7
    // 4,8.
    QString expected;
    for (const QPoint &cell : DrawnCells)
        if (cell.x() < size.width() && cell.y() < size.height())
            expected += QStringLiteral(" %1,%2").arg(cell.x()).arg(cell.y());
    QCOMPARE(DrawnCellsOf(zarnit.Picture()), expected.trimmed());
}

void FilesTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: the name is made a folder, or left missing
    QTest::addColumn<QString>("reason");
    // A valid 40 × 40 PNG is the base for the truncated row and the altered row.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DrawnImage(40, 40).save(&buffer, "PNG");
    QByteArray badCrc = png;
    badCrc[30] = char(badCrc[30] ^ 0x55); // inside the header chunk, whose CRC then fails

    // QByteArray("") is empty but not null, so a file with no bytes is written; the null array of
    // the next row makes a folder instead.
    QTest::newRow("empty file") << "leer.png" << QByteArray("") << "Sie ist leer.";
    QTest::newRow("folder") << "ordner.png" << QByteArray() << "Das ist ein Ordner, keine Datei.";
    // "missing" only marks the row: nothing is written under this name.
    QTest::newRow("missing") << "fehlt.png" << QByteArray("missing") << "Es gibt sie nicht.";
    QTest::newRow("truncated PNG") << "halb.png" << png.left(png.size() / 2)
                                   << "Die Bilddaten sind unvollständig, beschädigt oder zu groß.";
    QTest::newRow("bad CRC") << "crc.png" << badCrc
                             << "Die Bilddaten sind unvollständig, beschädigt oder zu groß.";
    // A 0 × 0 PBM gets the same reason as damaged data.
    QTest::newRow("0 x 0") << "null.pbm" << QByteArray("P1\n0 0\n")
                           << "Die Bilddaten sind unvollständig, beschädigt oder zu groß.";
    // Data text under a .png name gets the reason for an unreadable format.
    QTest::newRow("text named .png") << "text.png" << QByteArray("Data 1,2,3,4\r\n")
                                     << "Sie enthält kein Bild in einem Format, das Zarnit lesen kann.";
}

void FilesTest::badFilesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = folder_.filePath(name);
    // A folder for the null row, a file for each row with bytes, and nothing for the missing row.
    if (bytes.isNull())
        QVERIFY(QDir(folder_.path()).mkpath(name));
    else if (bytes != "missing")
        QVERIFY(WriteFile(path, bytes));
    RunningZarnit zarnit;
    // A cell is drawn first, so that "nothing changes" is checked against a picture that differs
    // from the empty one.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 3), Qt::LeftButton);
    const std::string before = RowsOf(zarnit.Picture());
    const int steps = Steps(zarnit);
    bool opened = true;
    const QString message = MessageOf([&] { opened = zarnit.Form1().Files().Open(path); });
    QVERIFY(!opened);
    // The message names the path with native separators, inside „…“ quotes, and ends with the
    // row's reason.
    QCOMPARE(message, QStringLiteral("Zarnit: Die Datei „%1“ kann nicht geöffnet werden: %2")
                          .arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(RowsOf(zarnit.Picture()), before);
    QCOMPARE(Steps(zarnit), steps);
    // The title stays without a file name: a failed open takes no name.
    QCOMPARE(zarnit.Form1().windowTitle(), QStringLiteral("Zarnit V0.3"));
}

void FilesTest::savesBlackAndWhite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start"); // how the file begins
    // PNG begins with its signature; PBM is the binary P4 form with width and height; XBM names
    // its macros after the file; a name with an unlisted extension such as .daten is saved as PNG.
    QTest::newRow("png") << "muster.png" << QByteArray("\x89PNG");
    QTest::newRow("pbm") << "muster.pbm" << QByteArray("P4\n10 32\n");
    QTest::newRow("xbm") << "muster.xbm" << QByteArray("#define muster_width 10\n#define muster_height 32\n");
    QTest::newRow("other name: png") << "muster.daten" << QByteArray("\x89PNG");
}

void FilesTest::savesBlackAndWhite()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    RunningZarnit zarnit;
    // Width 10 is set first, then each drawn cell by its own left release.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(10);
    for (const QPoint &cell : DrawnCells)
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(cell.x(), cell.y()), Qt::LeftButton);
    const QString path = folder_.filePath(name);
    QVERIFY(MessageOf([&] { QVERIFY(zarnit.Form1().Files().SaveTo(path)); }).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(60).constData());
    // Byte 24 of a PNG is the bit depth in its IHDR chunk, after the 8-byte signature and the
    // chunk's length, type, width and height.
    if (start.startsWith("\x89PNG"))
        QCOMPARE(int(bytes[24]), 1); // one bit a pixel
    // Read back by Qt, each pixel must be black exactly on a drawn cell and white everywhere else.
    const QImage back = QImage::fromData(bytes);
    QCOMPARE(back.size(), QSize(10, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(back.pixel(x, y),
                     DrawnCells.contains(QPoint(x, y)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

void FilesTest::failedSavesChangeNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // On Linux, writes to /dev/full fail for lack of space.
    QTest::newRow("/dev/full") << "/dev/full"
                               << "Kein Platz mehr auf dem Datenträger.";
    // The %1 is filled in by the test with the temporary folder's path.
    QTest::newRow("missing folder") << "fehlt/bild.png"
                                    << "Den Ordner „%1/fehlt“ gibt es nicht.";
    QTest::newRow("a folder") << "."
                              << "Das ist ein Ordner.";
    QTest::newRow("no rights") << "nur-lesen/bild.png"
                               << "Keine Berechtigung.";
}

void FilesTest::failedSavesChangeNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // Absolute rows are used as given; the others lie in the temporary folder.
    const QString target = path.startsWith(QLatin1Char('/')) ? path : folder_.filePath(path);
    // The read-only folder allows listing and entering but not creating files; root ignores such
    // rights, hence the skip.
    if (path.startsWith(QStringLiteral("nur-lesen/"))) {
        if (geteuid() == 0)
            QSKIP("root may write into any folder");
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("nur-lesen")));
        QVERIFY(QFile::setPermissions(folder_.filePath(QStringLiteral("nur-lesen")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    }
    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 3), Qt::LeftButton);
    bool saved = true;
    const QString message = MessageOf([&] { saved = zarnit.Form1().Files().SaveTo(target); });
    QVERIFY(!saved);
    QCOMPARE(message, QStringLiteral("Zarnit: Die Datei „%1“ kann nicht gespeichert werden: %2")
                          .arg(QDir::toNativeSeparators(target),
                               reason.contains(QLatin1String("%1")) ? reason.arg(folder_.path()) : reason));
    // After a failed save the title takes no name, and the drawing still counts as unkept.
    QCOMPARE(zarnit.Form1().windowTitle(), QStringLiteral("Zarnit V0.3"));
    QVERIFY(zarnit.Form1().Document().HasUnkeptChanges());
    // A device stays a device: it was written in place, never renamed over.
    if (path == QLatin1String("/dev/full"))
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

void FilesTest::anEncoderThatFailsSavesNothing()
{
    // Whatever makes the encoder fail (here a format it does not know), the save fails with the
    // reason and leaves no file, neither a new empty one nor a changed old one.
    Frames picture(1);
    picture[0].picture.SetPixel(1, 1, 1);
    const QString fresh = folder_.filePath(QStringLiteral("neu.bild"));
    // WritePictureFile returns the error message, which names the format in upper case.
    const QString error = WritePictureFile(fresh, picture, "nichtda");
    QVERIFY2(
        error.startsWith(QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden: Das Bild lässt sich "
                                        "nicht als NICHTDA schreiben")
                             .arg(QDir::toNativeSeparators(fresh))),
        qPrintable(error));
    // No empty file is left behind under the new name.
    QVERIFY(!QFileInfo::exists(fresh));
    const QString old = folder_.filePath(QStringLiteral("alt.bild"));
    // An existing file must keep its bytes when the encoder fails.
    QVERIFY(WriteFile(old, "alter Inhalt"));
    QVERIFY(!WritePictureFile(old, picture, "nichtda").isEmpty());
    QFile file(old);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("alter Inhalt"));
}

void FilesTest::savingReplacesTheFileWhole()
{
    // The test uses a folder of its own, so the listing below sees only this save.
    QTemporaryDir own;
    const QString path = own.filePath(QStringLiteral("bild.pbm"));
    // A 5000-byte file must leave no tail behind the much shorter picture written over it.
    QVERIFY(WriteFile(path, QByteArray(5000, 'x')));
    RunningZarnit zarnit;
    QVERIFY(zarnit.Form1().Files().SaveTo(path));
    QCOMPARE(QFileInfo(path).size(), qint64(9 + 4 * 32)); // "P4\n32 32\n" and four bytes a row
    // Nothing else is left in the folder, no temporary file either.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.pbm")});
}

void FilesTest::whatZarnitWritesReadsBackExactly_data()
{
    QTest::addColumn<QString>("kind"); // a file's extension, or "clipboard"
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Every kind and pattern is tried at widths 2 and 1000 at full height, then at heights 8, 16
    // and 24 with widths 2 and MaxWidth.
    for (const char *kind : {"png", "pbm", "xbm", "gif", "clipboard"})
        for (const char *pattern : Patterns) {
            for (int width : {2, 1000})
                QTest::addRow("%s, %s, %d", kind, pattern, width)
                    << QString::fromLatin1(kind) << QString::fromLatin1(pattern) << width << 32;
            // Lower pictures and the widest one come back as they were, too.
            for (int height : {8, 16, 24})
                for (int width : {2, TBitImage::MaxWidth})
                    QTest::addRow("%s, %s, %d x %d", kind, pattern, width, height)
                        << QString::fromLatin1(kind) << QString::fromLatin1(pattern) << width << height;
        }
}

void FilesTest::whatZarnitWritesReadsBackExactly()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(int, width);
    QFETCH(int, height);
    // The seed is printed on a mismatch, so that a failing random picture can be made again.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    const TBitImage picture = PatternPicture(pattern.toStdString(), width, random, height);
    RunningZarnit zarnit;
    PictureDocument &document = zarnit.Form1().Document();
    // Replace puts the picture straight into the document, without any drawing.
    document.Replace(picture, QStringLiteral("Test"));
    if (kind == QLatin1String("clipboard")) {
        // Through the clipboard, BitBtn4 exports, BitBtn2 clears, and BitBtn1 must read the
        // picture back with no message.
        zarnit.Find<QAbstractButton>("BitBtn4")->click();
        zarnit.Find<QAbstractButton>("BitBtn2")->click();
        QCOMPARE(MessageOf([&] { zarnit.Find<QAbstractButton>("BitBtn1")->click(); }), QString());
    } else {
        const QString path = folder_.filePath(QStringLiteral("zurueck.") + kind);
        QVERIFY(MessageOf([&] { QVERIFY(zarnit.Form1().Files().SaveTo(path)); }).isEmpty());
        // Clearing before opening ensures that the picture compared comes from the file, not from
        // what was left in the document.
        zarnit.Find<QAbstractButton>("BitBtn2")->click();
        QVERIFY(MessageOf([&] { QVERIFY(zarnit.Form1().Files().Open(path)); }).isEmpty());
        // Black and white only: nothing was changed on opening.
        QCOMPARE(document.ChangesOnOpening(), QString());
    }
    // Rows and width are both compared, so clear columns at the right must come back too.
    QVERIFY2(RowsOf(document.Picture()) == RowsOf(picture), qPrintable(QStringLiteral("seed %1").arg(seed)));
    QCOMPARE(document.Picture().Width(), width);
}

void FilesTest::gifFramesReadBackExactly()
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    for (int width : {2, 1000}) {
        // A flash: a frame all set between the others, and frames all clear.
        Frames frames;
        // Durations come out as 10, 20, 30, 40 and 50, since frames.size() is read before each
        // push.
        for (const char *pattern : {"random", "all set", "one cell", "all clear", "all set"})
            frames.push_back(
                {PatternPicture(pattern, width, random), 10 * static_cast<int>(1 + frames.size())});
        RunningZarnit zarnit;
        PictureDocument &document = zarnit.Form1().Document();
        document.ReplaceFrames(frames, QStringLiteral("Test"));
        const QString path = folder_.filePath(QStringLiteral("blitz.gif"));
        QVERIFY(zarnit.Form1().Files().SaveTo(path));
        // A single empty frame replaces the five, so the count and the pictures after opening can
        // only come from the file.
        document.ReplaceFrames({Frame{}}, QStringLiteral("Test"));
        QVERIFY(zarnit.Form1().Files().Open(path));
        QCOMPARE(document.FrameCount(), 5);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            QVERIFY2(RowsOf(document.AllFrames()[i].picture) == RowsOf(frames[i].picture),
                     qPrintable(QStringLiteral("seed %1, width %2, frame %3").arg(seed).arg(width).arg(i)));
            // Each frame's duration must come back as it was written.
            QCOMPARE(document.AllFrames()[i].duration, frames[i].duration);
        }
    }
}

void FilesTest::aFileChangedOnOpeningIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("changes"); // what the question says in its brackets; none: not asked
    // 4200 × 40 is cropped both ways, one grey pixel forces a colour change, and the plain 10 × 32
    // image fits and asks nothing.
    QImage wide = DrawnImage(4200, 40);
    QImage grey = DrawnImage();
    grey.setPixelColor(2, 2, QColor(128, 128, 128));
    QTest::newRow("too wide and high") << wide
                                       << "nur die linken 4096 von 4200 Spalten, nur die oberen 32 von 40 "
                                          "Zeilen übernommen";
    QTest::newRow("grey") << grey << "Farben in Schwarz und Weiß umgewandelt";
    QTest::newRow("black and white, as it fits") << DrawnImage() << QString();
}

void FilesTest::aFileChangedOnOpeningIsNotOverwrittenUnasked()
{
    QFETCH(QImage, image);
    QFETCH(QString, changes);
    const QString path = folder_.filePath(QStringLiteral("bild.png"));
    QVERIFY(image.save(path));
    // Reads the file's current bytes, or gives an empty array if it cannot be opened.
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray original = fileBytes();
    RunningZarnit zarnit;
    FileActions &files = zarnit.Form1().Files();
    // Open remembers what it changed on opening; Save to the same path then asks before
    // overwriting.
    QVERIFY(files.Open(path));
    const QString question = changes.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Zarnit: „bild.png“ wurde beim Öffnen verändert "
                                                  "(%1). Trotzdem überschreiben?")
                                       .arg(changes);
    // Runs Save with a prepared answer and returns the question shown, or an empty string when
    // none came; No must be the default button.
    const auto answered = [&](QMessageBox::StandardButton answer) {
        QString shown;
        auto answering = AnswerNextModal([&shown, answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            shown = box->windowTitle() + QStringLiteral(": ") + box->text();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(answer)->click();
        });
        files.Save();
        return shown;
    };
    if (!changes.isEmpty()) {
        // "Nein" keeps the file as it is.
        QCOMPARE(answered(QMessageBox::No), question);
        QCOMPARE(fileBytes(), original);
        // Yes writes the document over the file.
        QCOMPARE(answered(QMessageBox::Yes), question);
        QVERIFY(fileBytes() != original);
    }
    // Saved, or opened unchanged: the file holds the document, and saving asks nothing.
    QCOMPARE(answered(QMessageBox::Yes), QString());
    // The saved image has the document's size: the width cropped to MaxWidth, and 32 rows.
    QCOMPARE(QImage(path).size(), QSize(std::min(image.width(), TBitImage::MaxWidth), 32));
}

void FilesTest::titleShowsTheFileAndChanges()
{
    RunningZarnit zarnit;
    TForm1 &form = zarnit.Form1();
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3"));
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
    // Drawing without a file name adds no star.
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3"));
    const QString path = folder_.filePath(QStringLiteral("titel.png"));
    QVERIFY(form.Files().SaveTo(path));
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png"));
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 1), Qt::LeftButton);
    // Once a file name is known, the star marks unkept changes.
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png*"));
    // The history tells: a cell cleared again by hand is a change of its own, undone back to what
    // was saved the document is unchanged, and a step past it changed again.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 1), Qt::RightButton);
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png*"));
    // Two undos go back past the clearing and the setting, to the saved state.
    Item(zarnit, "Rueckgaengig1")->trigger();
    Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png"));
    Item(zarnit, "Wiederherstellen1")->trigger();
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png*"));
    Item(zarnit, "Rueckgaengig1")->trigger();
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png"));
    // Setting all cells and then opening the saved file leaves a title without a star.
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QVERIFY(form.Files().Open(path));
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - titel.png"));
}

void FilesTest::closingAsksOnlyForUnkeptDrawings()
{
    // Each case: what is done before the window's close button, and whether the question comes.
    const struct {
        const char *what;
        std::function<void(RunningZarnit &)> act;
        bool asks;
    } cases[] = {
        {"nothing drawn", [](RunningZarnit &) {}, false},
        {"drawn", [](RunningZarnit &z) { ReleaseOn(z.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton); },
         true},
        {"drawn and undone",
         [](RunningZarnit &z) {
             ReleaseOn(z.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
             Item(z, "Rueckgaengig1")->trigger();
         },
         false},
        {"drawn and exported",
         [](RunningZarnit &z) {
             ReleaseOn(z.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
             // Exporting with BitBtn4 counts as keeping the drawing.
             z.Find<QAbstractButton>("BitBtn4")->click();
         },
         false},
        {"drawn and saved",
         [this](RunningZarnit &z) {
             ReleaseOn(z.CanvasWidget(), CellCentre(1, 1), Qt::LeftButton);
             QVERIFY(z.Form1().Files().SaveTo(folder_.filePath(QStringLiteral("zu.png"))));
         },
         false},
        {"width changed", [](RunningZarnit &z) { z.Find<QSpinBox>("SpinEdit1")->setValue(40); }, true},
    };
    // Each case runs twice, answering No and then Yes, each time with a fresh window; a width
    // change alone counts as unkept.
    for (const auto &c : cases)
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            RunningZarnit zarnit;
            c.act(zarnit);
            zarnit.ActivateMain();
            QString asked;
            auto answering = AnswerNextModal([&](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                asked = box->windowTitle() + QStringLiteral(": ") + box->text();
                box->button(answer)->click();
            });
            // close() returns whether the window closed, which it does without a question or on
            // Yes.
            const bool closed = zarnit.Form1().close();
            QCOMPARE(asked.isEmpty(), !c.asks);
            if (c.asks)
                QCOMPARE(asked, QStringLiteral("Bestätigung: Wollen Sie wirklich beenden?"));
            QVERIFY2(closed == (!c.asks || answer == QMessageBox::Yes), c.what);
        }
}

void FilesTest::dropsOpen()
{
    const QString path = folder_.filePath(QStringLiteral("abgelegt.png"));
    QVERIFY(DrawnImage(12, 32).save(path));
    RunningZarnit zarnit;
    TForm1 &form = zarnit.Form1();
    // Sends a drag-enter and, only if that is accepted, the drop; returns whether the drag-enter
    // was accepted.
    const auto drop = [&](QMimeData &data) {
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &dropped);
        return true;
    };
    QMimeData text;
    text.setText(QStringLiteral("kein Bild"));
    // Plain text is refused at the drag-enter.
    QVERIFY(!drop(text));

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    // A local file URL opens the file, taking its width 12 and its name into the title.
    QVERIFY(drop(file));
    QCOMPARE(zarnit.Picture().Width(), 12);
    QCOMPARE(DrawnCellsOf(zarnit.Picture()), QStringLiteral("0,0 4,7 4,8 7,20 9,31"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Zarnit V0.3 - abgelegt.png"));

    QMimeData image;
    image.setImageData(DrawnImage(6, 32));
    // Image data dropped directly replaces the picture at width 6, keeping only the cells inside
    // it, and makes an undo step named for the drop.
    QVERIFY(drop(image));
    QCOMPARE(zarnit.Picture().Width(), 6);
    QCOMPARE(DrawnCellsOf(zarnit.Picture()), QStringLiteral("0,0 4,7 4,8"));
    QCOMPARE(Item(zarnit, "Rueckgaengig1")->text(), QStringLiteral("Rückgängig: Bild ablegen"));
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void FilesTest::dataLinesRoundTrip_data()
{
    QTest::addColumn<int>("flags");
    // Bit i of flags clicks CheckBox(i + 1): 13 = 1 + 4 + 8 ticks CheckBox1, 3 and 4.
    for (int flags : {0, 1, 4, 5, 8, 13})
        QTest::addRow("options %d", flags) << flags;
}

void FilesTest::dataLinesRoundTrip()
{
    QFETCH(int, flags);
    RunningZarnit zarnit;
    for (int i = 0; i < 4; ++i)
        if (flags & (1 << i))
            zarnit.Find<QAbstractButton>(qPrintable(QStringLiteral("CheckBox%1").arg(i + 1)))->click();
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(20);
    // The multipliers scatter 30 cells; for example i = 3 gives (1, 1) and i = 5 gives (15, 23).
    for (int i = 0; i < 30; ++i)
        ReleaseOn(zarnit.CanvasWidget(), CellCentre(i * 7 % 20, i * 11 % 32), Qt::LeftButton);
    const std::string drawn = RowsOf(zarnit.Picture());
    const QString text = zarnit.MemoText();

    // The shortcut needs the main window active.
    zarnit.ActivateMain();
    // Ctrl+Shift+C copies the memo with CRLF line ends.
    QTest::keyClick(&zarnit.Form1(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));

    // At width 64 with all cells set, the paste must bring back width 20 and every cell, not add
    // to what is there.
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(64);
    zarnit.Find<QAbstractButton>("BitBtn3")->click();
    QTest::keyClick(&zarnit.Form1(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(RowsOf(zarnit.Picture()), drawn);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 20);
    // With the same options, the memo is rebuilt exactly as it was copied.
    QCOMPARE(zarnit.MemoText(), text);
}

void FilesTest::pastedStatementsGiveTheWidth()
{
    RunningZarnit zarnit;
    // Three statements in a program listing: the picture is four columns wide, the fourth clear.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("\xFEFF' Pfeil\r\nPfeil:\r\nData &H80, 0, 0, 0 ' rechts\r\n"
                       "DATA 64,0,0,0\r\n\r\ndata &B00100000,0,0,&B1\r\n"));
    // The text mixes a byte-order mark, comment lines, a label, a blank line, and Data in three
    // spellings with hex, decimal and binary values; only the three Data statements count.
    Item(zarnit, "DataZeilenEinfuegen1")->trigger();
    QCOMPARE(zarnit.Picture().Width(), 4);
    // The first line gives the rightmost column: &H80 sets (2,0), 64 sets (1,1), and &B00100000
    // with &B1 in the fourth byte sets (0,2) and (0,31).
    QCOMPARE(DrawnCellsOf(zarnit.Picture()), QStringLiteral("0,2 0,31 1,1 2,0"));
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 4);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void FilesTest::badDataLinesChangeNothing_data()
{
    // Which texts the parser refuses, and why, is the parser's own test; here the window's part:
    // the message names the first bad line, or says there is none, and nothing changes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a bad line") << "Data 1,2,3,4\nData 1,2,3"
                                << "Zeile 2: 3 Werte, die Zeile davor hat 4";
    // An empty text is reported as having no Data line.
    QTest::newRow("no text") << ""
                             << "Keine Data-Zeile gefunden";
}

void FilesTest::badDataLinesChangeNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    RunningZarnit zarnit;
    // A drawn cell and the step count give a state to compare after the refusal.
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(2, 3), Qt::LeftButton);
    const std::string before = RowsOf(zarnit.Picture());
    const int steps = Steps(zarnit);
    QGuiApplication::clipboard()->setText(text);
    const QString message = MessageOf([&] { Item(zarnit, "DataZeilenEinfuegen1")->trigger(); });
    // The message starts with the fixed sentence and a blank line, then gives the problem.
    QVERIFY2(message.startsWith(QStringLiteral("Zarnit: Die Data-Zeilen können nicht eingefügt werden.\n\n") +
                                problem),
             qPrintable(message));
    QCOMPARE(RowsOf(zarnit.Picture()), before);
    QCOMPARE(Steps(zarnit), steps);
}

// A long reading shows its progress and can be cancelled: the document stays as it was, and no step
// is made.
void FilesTest::openingCancelledHalfwayChangesNothing()
{
    // MostFrames frames of MaxWidth columns, each with one cell at (frame, frame % 32), so that no
    // two frames are alike.
    Frames frames(MostFrames);
    for (int frame = 0; frame < MostFrames; ++frame) {
        frames[static_cast<std::size_t>(frame)].picture.SetWidth(TBitImage::MaxWidth);
        frames[static_cast<std::size_t>(frame)].picture.SetPixel(frame, frame % 32, 1);
    }
    const QString path = folder_.filePath(QStringLiteral("lang.gif"));
    // GifBytes encodes the frames, and the bytes are written as they are.
    const std::string bytes = GifBytes(frames);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();

    RunningZarnit zarnit;
    ReleaseOn(zarnit.CanvasWidget(), CellCentre(3, 3), Qt::LeftButton);
    // Frames, step count and title are kept so they can be compared after the cancel.
    const Frames before = zarnit.Form1().Document().AllFrames();
    const int steps = zarnit.Form1().Document().History().Count();
    const QString title = zarnit.Form1().windowTitle();
    // The dialog at once, cancelled as soon as it shows.
    zarnit.Form1().Files().SetProgressAfter(0);
    QString shown;
    QTimer cancelling;
    // Each tick looks at the active modal widget; once that is the progress dialog, its label is
    // kept and the dialog is cancelled.
    connect(&cancelling, &QTimer::timeout, this, [&] {
        if (auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget())) {
            shown = progress->labelText();
            progress->cancel();
        }
    });
    // Started at 1 ms and repeating, so it keeps firing until the dialog has shown.
    cancelling.start(1);
    QVERIFY(!zarnit.Form1().Files().Open(path));
    // Stopped before the second Open, which must run to the end.
    cancelling.stop();
    QCOMPARE(shown, QStringLiteral("„lang.gif“ wird geöffnet…"));
    QVERIFY(zarnit.Form1().Document().AllFrames() == before);
    QCOMPARE(zarnit.Form1().Document().History().Count(), steps);
    QCOMPARE(zarnit.Form1().windowTitle(), title);
    // Not cancelled, the same file opens.
    QVERIFY(zarnit.Form1().Files().Open(path));
    // The full frame count shows that the earlier false came from the cancel, not from a file that
    // cannot be read.
    QCOMPARE(zarnit.Form1().Document().FrameCount(), MostFrames);
}

QTEST_MAIN(FilesTest)
#include "test_files.moc"
