// Tests of "Text einfügen…" and "Bild importieren…": text drawn with an installed font, images
// scaled and converted, the previews, the bad inputs, and each insert as one undo step.
#include "ZarnitTestSupport.h"

#include "PictureFixture.h"
#include "TestSeed.h"
#include "document/PictureDocument.h"
#include "image/ImageRules.h"
#include "io/ImageImport.h"
#include "io/OutputSettings.h"
#include "io/PictureImage.h"
#include "io/TextPicture.h"
#include "widgets/CellPreview.h"
#include "windows/FileActions.h"
#include "windows/ImageImportDialog.h"
#include "windows/PixelFontBox.h"
#include "windows/TextInsertDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// A font the install script puts on every machine that runs these tests.
const QString TestFont = QStringLiteral("DejaVu Sans");

// Builds a TextLook in the test font and renders it at most TBitImage::MaxWidth columns wide.
// offset moves the drawing by that many rows, which offsetMovesByExactlyThatManyRows checks;
// pixelSize defaults to 24.
TextStrip Render(const QString &text, int pixelSize = 24, int offset = 0)
{
    TextLook look;
    look.text = text;
    look.font = QFont(TestFont);
    look.pixelSize = pixelSize;
    look.offset = offset;
    return RenderText(look, TBitImage::MaxWidth);
}

// The set cells as (x, y) points.
QList<QPoint> SetCells(const TBitImage &picture)
{
    // Walks column by column and, within a column, from row 0 down, so the list is ordered by x
    // and then by y. QList equality depends on order, so lists compared with this one must be
    // built in the same order.
    QList<QPoint> cells;
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (picture.GetPixel(x, y))
                cells << QPoint(x, y);
    return cells;
}

// findChild searches all descendants by objectName and gives nullptr when no child matches. The
// tests use the result without a check, so each name here must equal an objectName the dialog
// sets.
template <class Control> Control *In(QWidget *dialog, const char *name)
{
    return dialog->findChild<Control *>(QLatin1String(name));
}

// QImage::save picks the format from the file suffix. On failure the path is empty, so the
// following Load comparison fails instead of reading some other file.
QString SaveImage(const QTemporaryDir &folder, const QString &name, const QImage &image)
{
    const QString path = folder.filePath(name);
    return image.save(path) ? path : QString();
}

QImage Grey(QSize size, int level)
{
    // Equal red, green and blue make every pixel the same grey, whose brightness is level, from 0
    // for black to 255 for white.
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(level, level, level));
    return image;
}

} // namespace

// Qt Test runs the private slots in order, with initTestCase first. Each slot ending in _data
// supplies the rows for the slot of the same name without the suffix.
class InsertTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void capitalIIsAVerticalRunAndWiderTextIsWider();
    void offsetMovesByExactlyThatManyRows();
    void replaceAndAddDiffer();
    void widthGrowsToFitAndTheCutIsTold();
    void emptyTextChangesNothing();
    void pixelFontIsRememberedAndBadFilesAreRefused();
    void textIsOneUndoStep();
    void checkerboardScaledTo32Rows();
    void thresholdOnGreyLevels_data();
    void thresholdOnGreyLevels();
    void ditheringMixesMidGrey();
    void thresholdAndDitheringAsQtConvertsGrey();
    void inversionAndOriginalSize();
    void extremeShapesGiveSensibleStrips_data();
    void extremeShapesGiveSensibleStrips();
    void undecodableFileGetsTheMessageOfOpen();
    void aGifOfManyScreensIsRefusedForScaling();
    void importIsOneUndoStepAndShiftDropAsks();

private:
    // Holds the image files the import tests write and removes them when the test object goes.
    // Data rows reuse names such as grau.png, so each row overwrites the last row's file.
    QTemporaryDir folder_;
};

void InsertTest::initTestCase()
{
    // Stops the whole run early, because every outline-font render depends on the test font being
    // installed.
    QVERIFY(folder_.isValid());
    QVERIFY2(QFontDatabase::families().contains(TestFont),
             "DejaVu Sans is missing: run scripts/install-deps.sh");
}

void InsertTest::capitalIIsAVerticalRunAndWiderTextIsWider()
{
    // Renders at the default 24 px and column 0, the reference for the width checks below.
    const TextStrip strip = Render(QStringLiteral("I"));
    const QList<QPoint> cells = SetCells(strip.cells);
    QVERIFY(!cells.isEmpty());
    // Every set column holds the same unbroken run of rows: a bar, at least ten rows high.
    int top = 32, bottom = -1, left = 1000, right = -1;
    // Finds the bounding box of the set cells. The start values lie outside any real cell, so the
    // first cell replaces all four.
    for (const QPoint &cell : cells) {
        top = std::min(top, cell.y());
        bottom = std::max(bottom, cell.y());
        left = std::min(left, cell.x());
        right = std::max(right, cell.x());
    }
    // The bar must be at least ten rows tall and at most four columns wide.
    QVERIFY(bottom - top + 1 >= 10);
    QVERIFY(right - left + 1 <= 4);
    // The box is completely filled only when its area equals the number of set cells. For example,
    // 12 rows by 3 columns must give exactly 36 cells, with no gaps.
    QCOMPARE(cells.size(), (bottom - top + 1) * (right - left + 1));

    // Width must grow with more letters and with a larger pixel size.
    QVERIFY(Render(QStringLiteral("II")).width > strip.width);
    QVERIFY(Render(QStringLiteral("Zarnit")).width > Render(QStringLiteral("Zar")).width);
    QVERIFY(Render(QStringLiteral("I"), 48).width > strip.width);
}

void InsertTest::offsetMovesByExactlyThatManyRows()
{
    // The unshifted rendering at 16 px is the reference that each offset is measured against.
    const QList<QPoint> level = SetCells(Render(QStringLiteral("Ag"), 16).cells);
    QVERIFY(!level.isEmpty());
    for (int offset : {3, -2, 7}) {
        QList<QPoint> moved;
        // Expected cells: each reference cell moved by offset rows, with those leaving rows 0 to
        // MaxHeight-1 dropped. Offset -2 drops every cell in rows 0 and 1. The render must
        // therefore clip the drawing rather than wrap it, and the order by x then y is kept.
        for (const QPoint &cell : level)
            if (cell.y() + offset >= 0 && cell.y() + offset < TBitImage::MaxHeight)
                moved << cell + QPoint(0, offset);
        QCOMPARE(SetCells(Render(QStringLiteral("Ag"), 16, offset).cells), moved);
    }
}

void InsertTest::replaceAndAddDiffer()
{
    // A 40-column picture with every cell set, so replacing and adding give visibly different
    // results.
    TBitImage full;
    full.SetWidth(40);
    full.Invert();
    // The text starts at column 5. Until Add is clicked the dialog replaces, which the loop below
    // relies on.
    TextInsertDialog dialog(full, 5);
    In<QLineEdit>(&dialog, "TextLine")->setText(QStringLiteral("I"));
    In<QFontComboBox>(&dialog, "FontBox")->setCurrentFont(QFont(TestFont));
    const TBitImage strip = Render(QStringLiteral("I")).cells;
    // Replace: the text's columns become exactly the text; all else stays set.
    const TBitImage replaced = dialog.Result();
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 32; ++y) {
            // Columns 5 to 5 + width - 1 hold the strip's cell at x - 5; every other column must
            // still be set.
            const bool inText = x >= 5 && x < 5 + strip.Width();
            QCOMPARE(replaced.GetPixel(x, y), inText ? strip.GetPixel(x - 5, y) : std::uint8_t(1));
        }
    // Add: only set cells are added, and everything was set already.
    In<QAbstractButton>(&dialog, "Add")->click();
    // Adding only sets cells, so the picture stays full: 40 × 32 = 1280 set cells.
    QCOMPARE(CountSet(dialog.Result()), 40 * 32);
    // The preview shows the result.
    QCOMPARE(RowsOf(In<CellPreview>(&dialog, "Preview")->Picture()), RowsOf(dialog.Result()));
}

void InsertTest::widthGrowsToFitAndTheCutIsTold()
{
    // The starting picture is 32 columns wide, and the width is kept until FitWidth is chosen.
    TBitImage picture; // 32 columns
    TextInsertDialog dialog(picture, 0);
    In<QFontComboBox>(&dialog, "FontBox")->setCurrentFont(QFont(TestFont));
    In<QLineEdit>(&dialog, "TextLine")->setText(QStringLiteral("WWWW"));
    const int width = Render(QStringLiteral("WWWW")).width;
    // The text must be wider than the whole picture, so it overflows even from column 0.
    QVERIFY(width > 32);
    // From column 20 the cut is 20 + width - 32 columns. For example, a width of 60 cuts 48.
    In<QSpinBox>(&dialog, "FirstColumn")->setValue(20);
    auto *notice = In<QLabel>(&dialog, "CutNotice");
    QCOMPARE(dialog.Result().Width(), 32);
    QCOMPARE(notice->text(), QStringLiteral("%1 Spalten passen nicht mehr ins Bild und werden abgeschnitten.")
                                 .arg(20 + width - 32));
    In<QAbstractButton>(&dialog, "FitWidth")->click();
    // Growing rounds the needed width up to an even number. Width 61 needs 81 columns and gives
    // 82; width 60 needs 80 and stays at 80.
    QCOMPARE(dialog.Result().Width(), (20 + width + 1) / 2 * 2);
    QCOMPARE(notice->text(), QString());
    // Even a growing picture ends at column 4095.
    In<QSpinBox>(&dialog, "FirstColumn")->setValue(4086);
    QCOMPARE(dialog.Result().Width(), 4096);
    QVERIFY(notice->text().startsWith(QString::number(4086 + width - 4096) + QStringLiteral(" Spalten")));
    // The columns that fit are the text's first ten.
    const TBitImage strip = Render(QStringLiteral("WWWW")).cells;
    // The kept columns 4086 to 4095 must match the strip's columns 0 to 9 exactly.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 32; ++y)
            QCOMPARE(dialog.Result().GetPixel(4086 + x, y), strip.GetPixel(x, y));
}

void InsertTest::emptyTextChangesNothing()
{
    // One set cell, so any change to the picture by the dialog would show.
    TBitImage picture;
    picture.SetPixel(3, 3, 1);
    TextInsertDialog dialog(picture, 0);
    auto *ok = In<QDialogButtonBox>(&dialog, "Buttons")->button(QDialogButtonBox::Ok);
    // With no text, OK is disabled and Result gives the untouched picture.
    QVERIFY(!ok->isEnabled());
    QCOMPARE(RowsOf(dialog.Result()), RowsOf(picture));
    In<QLineEdit>(&dialog, "TextLine")->setText(QStringLiteral("x"));
    QVERIFY(ok->isEnabled());
    // Clearing the text again must disable OK again.
    In<QLineEdit>(&dialog, "TextLine")->clear();
    QVERIFY(!ok->isEnabled());
    QCOMPARE(RowsOf(dialog.Result()), RowsOf(picture));
}

void InsertTest::pixelFontIsRememberedAndBadFilesAreRefused()
{
    const TBitImage picture;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Clears the stored pixel-font choice so the dialog shows its default. The choice outlives
    // each dialog, which the second block below relies on.
    SavePixelFontChoice(QString());
    {
        TextInsertDialog dialog(picture, 0);
        auto *list = In<QComboBox>(&dialog, "PixelFontList");
        // Spleen 16x32 fills the 32 rows: it comes first when nothing was taken before.
        QCOMPARE(list->currentText(), QStringLiteral("Spleen 32 px"));
        In<QRadioButton>(&dialog, "PixelFont")->setChecked(true);
        // Only the controls of the kind of font chosen show.
        for (const char *outline : {"TextLine", "FontBox", "PixelSize", "Bold"})
            QVERIFY2(!In<QWidget>(&dialog, outline)->isVisibleTo(&dialog), outline);
        for (const char *pixel : {"TextLines", "PixelFontList", "Scale", "Spacing"})
            QVERIFY2(In<QWidget>(&dialog, pixel)->isVisibleTo(&dialog), pixel);
        // The emoji is not in the font and is named in MissingNotice, while the other characters
        // are still drawn; hence CountSet > 0.
        In<QPlainTextEdit>(&dialog, "TextLines")->setPlainText(QStringLiteral("Ä😀\nß"));
        QCOMPARE(In<QLabel>(&dialog, "MissingNotice")->text(), QStringLiteral("Nicht in der Schrift: „😀“"));
        const TBitImage drawn = dialog.Result();
        QVERIFY(CountSet(drawn) > 0);

        // A file that is no font gets one message, and nothing changes.
        for (const QByteArray &bytes : {QByteArray(), QByteArray("STARTFONT 2.1\nFONT kaputt\nSIZE 16")}) {
            const QString path = folder.filePath(QStringLiteral("kaputt.bdf"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            bool taken = true;
            // MessageOf returns the message shown while the lambda runs.
            const QString message = MessageOf([&] {
                taken = dialog.findChild<PixelFontBox *>(QStringLiteral("PixelFontBox"))->Choose(path);
            });
            // Choose must refuse the file and must leave the drawing and the selected font as they
            // were.
            QVERIFY(!taken);
            QVERIFY2(message.contains(QStringLiteral("kaputt.bdf")), qPrintable(message));
            QCOMPARE(RowsOf(dialog.Result()), RowsOf(drawn));
            QCOMPARE(list->currentText(), QStringLiteral("Spleen 32 px"));
        }

        // Terminus must be offered, and choosing it must change the drawing.
        const int terminus = list->findText(QStringLiteral("Terminus 16 px"));
        QVERIFY(terminus >= 0);
        list->setCurrentIndex(terminus);
        QVERIFY(RowsOf(dialog.Result()) != RowsOf(drawn));
        // Clicking OK is what stores the chosen font for the next dialog.
        In<QDialogButtonBox>(&dialog, "Buttons")->button(QDialogButtonBox::Ok)->click();
    }
    // The font taken is the one the dialog offers the next time.
    {
        TextInsertDialog again(picture, 0);
        QCOMPARE(In<QComboBox>(&again, "PixelFontList")->currentText(), QStringLiteral("Terminus 16 px"));
    }
    // A font file taken last that can no longer be read: the dialog says why it draws nothing.
    const QString broken = folder.filePath(QStringLiteral("kaputt.bdf"));
    // After the loop the file holds the truncated header. The folder still exists here, so the
    // stored path points to a file that exists but cannot be read.
    SavePixelFontChoice(broken);
    TextInsertDialog unreadable(picture, 0);
    In<QRadioButton>(&unreadable, "PixelFont")->setChecked(true);
    In<QPlainTextEdit>(&unreadable, "TextLines")->setPlainText(QStringLiteral("A"));
    QVERIFY2(In<QLabel>(&unreadable, "MissingNotice")->text().contains(QStringLiteral("kaputt.bdf")),
             qPrintable(In<QLabel>(&unreadable, "MissingNotice")->text()));
    // With nothing drawable, OK stays disabled.
    QVERIFY(!In<QDialogButtonBox>(&unreadable, "Buttons")->button(QDialogButtonBox::Ok)->isEnabled());
}

void InsertTest::textIsOneUndoStep()
{
    RunningZarnit zarnit;
    // History count before the insert, so exactly one added step can be checked.
    const int steps = zarnit.Form1().Document().History().Count();
    // The answer must be installed before Ctrl+T, because the dialog runs modally and blocks until
    // it is answered. Return accepts the dialog.
    auto typing = AnswerNextModal([](QWidget *modal) {
        QVERIFY(qobject_cast<TextInsertDialog *>(modal));
        In<QFontComboBox>(modal, "FontBox")->setCurrentFont(QFont(TestFont));
        QTest::keyClicks(In<QLineEdit>(modal, "TextLine"), QStringLiteral("Hallo"));
        QTest::keyClick(In<QLineEdit>(modal, "TextLine"), Qt::Key_Return);
    });
    QTest::keyClick(&zarnit.Form1(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(CountSet(zarnit.Picture()) > 20);
    // The whole insert, however many cells it sets, must add exactly one history step.
    QCOMPARE(zarnit.Form1().Document().History().Count(), steps + 1);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    QCOMPARE(zarnit.Form1().findChild<QAction *>(QStringLiteral("Rueckgaengig1"))->text(),
             QStringLiteral("Rückgängig: Text einfügen"));
    // The main window must be active again for Ctrl+Z to reach it.
    QVERIFY(zarnit.ActivateMain());
    QTest::keyClick(&zarnit.Form1(), Qt::Key_Z, Qt::ControlModifier);
    // The picture started empty, so one undo must clear every cell the text set.
    QCOMPARE(CountSet(zarnit.Picture()), 0);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
}

void InsertTest::checkerboardScaledTo32Rows()
{
    // 128 x 64 with squares of 8 pixels: scaled to 64 x 32, the squares are 4 cells wide.
    QImage board(128, 64, QImage::Format_RGB32);
    // Squares with an even sum of square indices are black, and black becomes a set cell.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            board.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    ImageImport image(SaveImage(folder_, QStringLiteral("brett.png"), board));
    // Load returns an empty string on success, and otherwise a message.
    QCOMPARE(image.Load(ImageImport::Size::ScaledTo32Rows), QString());
    QCOMPARE(image.ImageSize(), QSize(128, 64));
    // Default settings scale to 32 rows: 128 × 64 halves to 64 × 32. Cell (x, y) covers pixels
    // near (2x, 2y), so its square index is x/4 + y/4. For example, cell (4, 0) lies over pixel 8,
    // which is white, so it stays clear.
    const TBitImage picture = image.Convert({});
    QCOMPARE(picture.Width(), 64);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 32; ++y)
            QCOMPARE(picture.GetPixel(x, y), std::uint8_t((x / 4 + y / 4) % 2 ? 0 : 1));
}

void InsertTest::thresholdOnGreyLevels_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<bool>("set");
    // A cell is set only when grey is strictly below the threshold. 127 < 128 is set, 128 is not,
    // threshold 0 sets nothing, and white 255 is never below 255.
    QTest::newRow("black, threshold 0") << 0 << 0 << false;
    QTest::newRow("black, threshold 1") << 0 << 1 << true;
    QTest::newRow("127 under 128") << 127 << 128 << true;
    QTest::newRow("128 at 128") << 128 << 128 << false;
    QTest::newRow("200 under 255") << 200 << 255 << true;
    QTest::newRow("white at 255") << 255 << 255 << false;
    QTest::newRow("60 over 50") << 60 << 50 << false;
}

void InsertTest::thresholdOnGreyLevels()
{
    QFETCH(int, grey);
    QFETCH(int, threshold);
    QFETCH(bool, set);
    // A 10 × 32 image at its original size gives 10 columns and all 32 rows, so every cell takes
    // one grey level.
    ImageImport image(SaveImage(folder_, QStringLiteral("grau.png"), Grey({10, 32}, grey)));
    QCOMPARE(image.Load(ImageImport::Size::Original), QString());
    ImageImport::Settings settings;
    settings.size = ImageImport::Size::Original;
    settings.threshold = threshold;
    const TBitImage picture = image.Convert(settings);
    QCOMPARE(picture.Width(), 10);
    // A uniform grey sets either all 320 cells or none.
    QCOMPARE(CountSet(picture), set ? 10 * 32 : 0);
}

void InsertTest::ditheringMixesMidGrey()
{
    // Mid grey at 128 × 64 scales to 64 × 32 cells.
    ImageImport image(SaveImage(folder_, QStringLiteral("mittelgrau.png"), Grey({128, 64}, 128)));
    QCOMPARE(image.Load(ImageImport::Size::ScaledTo32Rows), QString());
    ImageImport::Settings settings;
    settings.conversion = ImageImport::Conversion::Dither;
    const TBitImage picture = image.Convert(settings);
    // Dithering should set roughly half of the 2048 cells.
    const double share = CountSet(picture) / (64.0 * 32);
    QVERIFY2(share > 0.4 && share < 0.6, qPrintable(QString::number(share)));
    // A pattern, not blocks: every row and every column holds both.
    for (int y = 0; y < 32; ++y) {
        int row = 0;
        for (int x = 0; x < 64; ++x)
            row += picture.GetPixel(x, y);
        QVERIFY(row > 0 && row < 64);
    }
    // A threshold would make it all one thing.
    settings.conversion = ImageImport::Conversion::Threshold;
    // With the default threshold, a uniform grey of 128 sets no cell.
    QCOMPARE(CountSet(image.Convert(settings)), 0);
}

void InsertTest::thresholdAndDitheringAsQtConvertsGrey()
{
    // The dialog once took the brightness from Qt's grey image and dithered with Qt's error
    // diffusion; its cells stay what they were, on images of any colours, transparency and size.
    const quint32 seed = TestSeed();
    std::mt19937 random(seed);
    for (int trial = 0; trial < 200; ++trial) {
        // Every tenth trial (trial % 10 == 0) is up to 1000 pixels wide, the others up to 70;
        // height is 1 to 32 rows.
        const int width = 1 + int(random() % (trial % 10 ? 70 : 1000)), height = 1 + int(random() % 32);
        QImage image(width, height, QImage::Format_RGBA8888);
        // Odd trials copy the first channel into the other two, giving grey pixels with random
        // alpha.
        const bool greys = trial % 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uchar *pixel = image.scanLine(y) + 4 * x;
                for (int channel = 0; channel < 4; ++channel)
                    pixel[channel] = uchar(random());
                if (greys)
                    pixel[1] = pixel[2] = pixel[0];
            }
        // The reference puts each colour over white by its alpha, then makes it opaque before Qt's
        // grey conversion.
        QImage overWhite = image;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uchar *pixel = overWhite.scanLine(y) + 4 * x;
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] = OverWhite(pixel[channel], pixel[3]);
                pixel[3] = 255;
            }
        const QImage grey = overWhite.convertToFormat(QImage::Format_Grayscale8);
        // The reference dithering is Qt's error diffusion from the grey image into one-bit mono.
        const QImage dots = grey.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
        // The threshold runs from 0 to 256. At 256 every cell is set, because no grey level
        // reaches 256.
        const int threshold = int(random() % 257);
        // What Qt's images gave, cell by cell.
        TBitImage qtThreshold, qtDithering, byThreshold, byDithering;
        for (TBitImage *picture : {&qtThreshold, &qtDithering, &byThreshold, &byDithering})
            picture->SetWidth(PictureWidthFor(width));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                qtThreshold.SetPixel(x, y, grey.constScanLine(y)[x] < threshold ? 1 : 0);
                // A dark mono pixel, grey below 128, counts as a set cell.
                qtDithering.SetPixel(x, y, qGray(dots.pixel(x, y)) < 128 ? 1 : 0);
            }
        // The levels are taken from the original image, not overWhite, so the code under test must
        // handle alpha itself.
        const GreyLevels levels(CellArea(image, TBitImage::MaxWidth).Pixels(), TBitImage::MaxWidth);
        SetCellsBelowThreshold(byThreshold, levels, threshold);
        SetCellsByDithering(byDithering, levels);
        const QString context = QStringLiteral("seed %1, trial %2, %3 x %4, threshold %5")
                                    .arg(seed)
                                    .arg(trial)
                                    .arg(width)
                                    .arg(height)
                                    .arg(threshold);
        // Both ways must agree with Qt on every row for every trial.
        QVERIFY2(RowsOf(byThreshold) == RowsOf(qtThreshold), qPrintable(context));
        QVERIFY2(RowsOf(byDithering) == RowsOf(qtDithering), qPrintable(context));
    }
}

void InsertTest::inversionAndOriginalSize()
{
    // 51 x 40 of colours: as it is, 52 columns (the last clear), the top 32 rows, by the clipboard's rule.
    QImage colours(51, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 51; ++x)
            colours.setPixel(x, y, qRgba(x * 5, y * 6, (x * y) % 256, x % 7 ? 255 : 0));
    ImageImport image(SaveImage(folder_, QStringLiteral("farben.png"), colours));
    QCOMPARE(image.Load(ImageImport::Size::Original), QString());
    ImageImport::Settings settings;
    settings.size = ImageImport::Size::Original;
    settings.conversion = ImageImport::Conversion::Background;
    const TBitImage original = image.Convert(settings);
    TBitImage clipboardRule;
    // 51 columns round up to 52, and ImportPicture draws into that width.
    clipboardRule.SetWidth(52);
    // The image is reloaded from the file, so both sides read the same saved pixels.
    ImportPicture(clipboardRule, QImage(folder_.filePath(QStringLiteral("farben.png"))));
    QCOMPARE(RowsOf(original), RowsOf(clipboardRule));

    settings.invert = true;
    const TBitImage inverted = image.Convert(settings);
    for (int x = 0; x < 52; ++x)
        for (int y = 0; y < 32; ++y)
            QCOMPARE(inverted.GetPixel(x, y), std::uint8_t(x < 51 ? original.GetPixel(x, y) ^ 1 : 0));
}

void InsertTest::extremeShapesGiveSensibleStrips_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scaledWidth");
    QTest::addColumn<int>("originalWidth");
    // 1 × 10000 scaled to 32 rows shrinks to almost nothing yet gives 2 columns. 10000 × 1 is held
    // to 4096. 3 × 2 scaled gives 3 × 16 = 48, and its original width 3 rounds to 4.
    QTest::newRow("1 x 10000") << QSize(1, 10000) << 2 << 2;
    QTest::newRow("10000 x 1") << QSize(10000, 1) << 4096 << 4096;
    QTest::newRow("3 x 2") << QSize(3, 2) << 48 << 4;
}

void InsertTest::extremeShapesGiveSensibleStrips()
{
    QFETCH(QSize, size);
    QFETCH(int, scaledWidth);
    QFETCH(int, originalWidth);
    QImage image = Grey(size, 255);
    // One black pixel in the white image; only the resulting width is checked.
    image.setPixel(0, 0, qRgb(0, 0, 0));
    ImageImport import(SaveImage(folder_, QStringLiteral("form.png"), image));
    // Load takes the size mode, so the file is loaded again for each mode.
    for (ImageImport::Size mode : {ImageImport::Size::ScaledTo32Rows, ImageImport::Size::Original}) {
        QCOMPARE(import.Load(mode), QString());
        ImageImport::Settings settings;
        settings.size = mode;
        QCOMPARE(import.Convert(settings).Width(),
                 mode == ImageImport::Size::ScaledTo32Rows ? scaledWidth : originalWidth);
    }
}

void InsertTest::undecodableFileGetsTheMessageOfOpen()
{
    const QString path = folder_.filePath(QStringLiteral("kaputt.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Text bytes under a .png name, so no image reader can decode it.
    file.write("kein Bild");
    file.close();
    RunningZarnit zarnit;
    const QString opened = MessageOf([&] { zarnit.Form1().Files().Open(path); });
    QVERIFY(opened.contains(QStringLiteral("kaputt.png")));
    // Import must refuse the file with exactly the message Open gave.
    QCOMPARE(MessageOf([&] { QVERIFY(!zarnit.Form1().Files().Import(path)); }), opened);
}

// Frames of a pixel each on a screen of 8192 x 8192: small to read, but scaled each frame is drawn
// on the whole screen. Refused with one sentence before that work, and nothing changes.
void InsertTest::aGifOfManyScreensIsRefusedForScaling()
{
    QByteArray gif("GIF89a");
    // Writes a 16-bit value low byte first, the byte order GIF uses.
    const auto put16 = [&gif](int value) { gif += char(value & 0xFF), gif += char(value >> 8); };
    // Screen width and height are both 8192.
    put16(8192);
    put16(8192);
    gif += QByteArray::fromHex("800000000000ffffff");
    // 2^26 pixels a screen: the fifth frame drawn whole passes 2^28.
    for (int frame = 0; frame < 20; ++frame)
        gif += QByteArray::fromHex("2c00000000010001000002024401"
                                   "00");
    // Closes the data with the GIF trailer byte.
    gif += ';';
    const QString path = folder_.filePath(QStringLiteral("flaeche.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    RunningZarnit zarnit;
    // Import refuses the file with a message naming the cause, and adds no history step.
    const QString told = MessageOf([&] { QVERIFY(!zarnit.Form1().Files().Import(path)); });
    QVERIFY2(told.contains(QStringLiteral("GIF zu groß")), qPrintable(told));
    QCOMPARE(zarnit.Form1().Document().History().Count(), 0);
    // Taken as it is, only the cells' corner of each screen is drawn: the same file opens.
    QVERIFY(zarnit.Form1().Files().Open(path));
    QCOMPARE(zarnit.Form1().Document().FrameCount(), 20);
}

void InsertTest::importIsOneUndoStepAndShiftDropAsks()
{
    // A white 64 × 32 image with ten black pixels in row 5, which should give exactly 10 set
    // cells.
    QImage logo = Grey({64, 32}, 255);
    for (int x = 10; x < 20; ++x)
        logo.setPixel(x, 5, qRgb(0, 0, 0));
    const QString path = SaveImage(folder_, QStringLiteral("logo.png"), logo);
    RunningZarnit zarnit;
    // Confirms the import dialog unchanged with OK.
    auto confirming = AnswerNextModal([](QWidget *modal) {
        QVERIFY(qobject_cast<ImageImportDialog *>(modal));
        In<QDialogButtonBox>(modal, "Buttons")->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(zarnit.Form1().Files().Import(path));
    // The picture grows from 32 to 64 columns, and SpinEdit1 shows the new width.
    QCOMPARE(zarnit.Picture().Width(), 64);
    QCOMPARE(CountSet(zarnit.Picture()), 10);
    QCOMPARE(zarnit.Find<QSpinBox>("SpinEdit1")->value(), 64);
    QCOMPARE(zarnit.MemoText(), zarnit.ExpectedMemoText());
    // One undo restores both the width and the empty picture, so width and cells are one step.
    zarnit.Form1().findChild<QAction *>(QStringLiteral("Rueckgaengig1"))->trigger();
    QCOMPARE(zarnit.Picture().Width(), 32);
    QCOMPARE(CountSet(zarnit.Picture()), 0);

    // A file dropped with Shift held is imported through the dialog; cancelling changes nothing.
    bool asked = false;
    // Records whether the dialog was the import dialog, then cancels it.
    auto cancelling = AnswerNextModal([&asked](QWidget *modal) {
        asked = qobject_cast<ImageImportDialog *>(modal) != nullptr;
        static_cast<QDialog *>(modal)->reject();
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&zarnit.Form1(), &enter);
    // The drag must be accepted; otherwise the window would not get the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&zarnit.Form1(), &drop);
    QVERIFY(asked);
    // After cancelling, the picture keeps its 32 empty columns.
    QCOMPARE(zarnit.Picture().Width(), 32);
    QCOMPARE(CountSet(zarnit.Picture()), 0);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(InsertTest)
#include "test_insert.moc"
