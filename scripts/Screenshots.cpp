// Makes the README's screenshots: runs Zarnit's windows on the screen it is given (Xvfb with a
// window manager, from scripts/screenshots.sh), sets each scene up and grabs it with its frames.
#include "fonts/PixelFont.h"
#include "fonts/PixelText.h"
#include "startup/ZarnitApplication.h"
#include "widgets/DataTextView.h"
#include "widgets/GridGeometry.h"
#include "widgets/LedPanel.h"
#include "windows/DisplaySetupDialog.h"
#include "windows/DisplaySketchDialog.h"
#include "windows/FrameStripWindow.h"
#include "windows/LedPreview.h"
#include "windows/TextInsertDialog.h"
#include "windows/Tovrik.h"
#include "windows/Tovrik_dataForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <cstdio>

namespace {

// Grabs the screen where the windows stand, frames included, once the window manager has framed
// them.
bool Grab(const QList<QWidget *> &windows, const QString &path)
{
    for (QWidget *window : windows)
        if (!QTest::qWaitForWindowExposed(window))
            return false;
    QTest::qWait(500);
    QRect area;
    for (QWidget *window : windows)
        area |= window->frameGeometry();
    const QPixmap shot =
        windows.first()->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    std::printf("%s\n", qPrintable(path));
    return shot.save(path);
}

void PointAt(QWidget *canvas, QPoint position)
{
    QMouseEvent move(QEvent::MouseMove, position, canvas->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
}

// A drag with the left button from one cell to another, as a hand makes it.
void DragCells(QWidget *canvas, QPoint from, QPoint to)
{
    const auto send = [canvas](QEvent::Type type, QPoint cell, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
        const QPoint position = GridGeometry::CellCentre(cell.x(), cell.y());
        QMouseEvent event(type, position, canvas->mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TextInsertDialog *WordDialog(TForm1 &main)
{
    auto *dialog = new TextInsertDialog(main.Picture(), 2, &main);
    dialog->findChild<QFontComboBox *>(QStringLiteral("FontBox"))
        ->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    dialog->findChild<QSpinBox *>(QStringLiteral("PixelSize"))->setValue(22);
    dialog->findChild<QCheckBox *>(QStringLiteral("Bold"))->setChecked(true);
    dialog->findChild<QCheckBox *>(QStringLiteral("FitWidth"))->setChecked(true);
    dialog->findChild<QLineEdit *>(QStringLiteral("TextLine"))->setText(QStringLiteral("Zarnit"));
    return dialog;
}

// A ball bouncing from left to right in six frames, 64 columns wide.
Frames BouncingBall()
{
    const int heights[] = {24, 14, 8, 8, 14, 24};
    Frames frames(6);
    for (int k = 0; k < 6; ++k) {
        TBitImage &picture = frames[static_cast<std::size_t>(k)].picture;
        picture.SetWidth(64);
        const int cx = 6 + 10 * k, cy = heights[k];
        for (int x = cx - 5; x <= cx + 5; ++x)
            for (int y = cy - 5; y <= cy + 5; ++y)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 26)
                    picture.SetPixel(x, y, 1);
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, 31, 1);
    }
    return frames;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrepareApplication(application);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    TForm1 main;
    TForm4 &output = main.OutputWindow();
    main.show();
    // The output window opens when the main window is first activated.
    if (!QTest::qWaitForWindowActive(&main) || !QTest::qWaitForWindowExposed(&output)) {
        std::fprintf(stderr, "the windows did not come up\n");
        return 1;
    }
    const auto fail = [](const char *what) {
        std::fprintf(stderr, "%s could not be grabbed\n", what);
        return 1;
    };

    TextInsertDialog *text = WordDialog(main);
    text->show();
    if (!Grab({text}, folder.filePath(QStringLiteral("text-dialog.png"))))
        return fail("the text dialog");
    main.Document().Replace(text->Result(), QStringLiteral("Text einfügen"));
    text->close();

    // The same dialog with a pixel font: Spleen 16x32 fills the 32 rows, umlauts included.
    auto *pixelText = new TextInsertDialog(main.Picture(), 0, &main);
    pixelText->findChild<QAbstractButton *>(QStringLiteral("PixelFont"))->click();
    pixelText->findChild<QAbstractButton *>(QStringLiteral("FitWidth"))->click();
    pixelText->findChild<QPlainTextEdit *>(QStringLiteral("TextLines"))
        ->setPlainText(QStringLiteral("Grüße aus Köln"));
    pixelText->resize(760, pixelText->sizeHint().height());
    pixelText->show();
    if (!Grab({pixelText}, folder.filePath(QStringLiteral("pixel-font-dialog.png"))))
        return fail("the text dialog with a pixel font");
    pixelText->close();

    // The pointer over a cell of the "Z": the third panel and the lit line.
    QWidget *canvas = main.centralWidget();
    PointAt(canvas, GridGeometry::CellCentre(6, 12));
    if (!Grab({&main, &output}, folder.filePath(QStringLiteral("cell-place.png"))))
        return fail("the cell's place");

    // A click into a line of the output: its column framed on the grid.
    auto *memo = output.findChild<DataTextView *>(QStringLiteral("Memo1"));
    memo->verticalScrollBar()->setValue(15);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->LineRect(20).center() + QPoint(30, 0));
    if (!Grab({&main}, folder.filePath(QStringLiteral("column-mark.png"))))
        return fail("the marked column");

    // The tools: a frame drawn round the word, a filled ellipse beside it, and the ellipse selected and
    // moved with the arrow keys, still floating in its dashed frame.
    main.findChild<QAction *>(QStringLiteral("Rechteck1"))->trigger();
    DragCells(canvas, {0, 0}, {47, 31});
    main.findChild<QAction *>(QStringLiteral("GefuellteEllipse1"))->trigger();
    DragCells(canvas, {50, 8}, {63, 21});
    main.findChild<QAction *>(QStringLiteral("Auswahl1"))->trigger();
    DragCells(canvas, {50, 8}, {63, 21});
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Left);
    if (!Grab({&main}, folder.filePath(QStringLiteral("drawing-tools.png"))))
        return fail("the drawing tools");
    QTest::keyClick(canvas, Qt::Key_Return);

    main.findChild<QAction *>(QStringLiteral("LedVorschau1"))->trigger();
    LedPreview *preview = &main.LedPreviewWindow();
    preview->findChild<QSpinBox *>(QStringLiteral("Columns"))->setValue(80);
    preview->findChild<QComboBox *>(QStringLiteral("Colour"))->setCurrentIndex(3);
    preview->resize(760, 300);
    preview->move(40, 640);
    if (!Grab({preview}, folder.filePath(QStringLiteral("led-preview.png"))))
        return fail("the LED preview");
    preview->close();

    // Frames: the strip below the main window, the third frame shown over the second's onion skin.
    main.Document().ReplaceFrames(BouncingBall(), QStringLiteral("Bildfolge"));
    main.Document().GoToFrame(2);
    main.findChild<QAction *>(QStringLiteral("Zwiebelhaut1"))->trigger();
    FrameStripWindow &strip = main.FrameStrip();
    strip.move(main.frameGeometry().left(), main.frameGeometry().bottom() + 8);
    main.findChild<QAction *>(QStringLiteral("Bildleiste1"))->trigger();
    if (!Grab({&main, &strip}, folder.filePath(QStringLiteral("frame-strip.png"))))
        return fail("the frame strip");
    strip.close();

    // The display set-up, in C, with the view of a display that reads bottom-up picked.
    OutputFormat c;
    c.format = TextFormat::CArray;
    auto *setup = new DisplaySetupDialog(
        DataOptions{}, c, TBitImage::MaxHeight, [](const std::string &) {}, &main);
    setup->show();
    setup->ChooseView(1);
    if (!Grab({setup}, folder.filePath(QStringLiteral("display-setup.png"))))
        return fail("the display set-up");
    setup->close();

    // An 8-row strip for a chain of 8x8 modules, written in Spleen 5x8, and its one-byte lines.
    PixelFontOpened small = PixelFont::Open("Spleen:pixelsize=8");
    if (!small.font) {
        std::fprintf(stderr, "%s\n", small.error.c_str());
        return 1;
    }
    TBitImage strip8 = PictureOfText(small.font->Render(U"Hallo 8x8!", {}));
    strip8.SetHeight(8);
    main.Document().ReplaceFrames({{strip8, Frame::DefaultDuration}}, QStringLiteral("Text einfügen"));
    if (!Grab({&main, &output}, folder.filePath(QStringLiteral("eight-rows.png"))))
        return fail("the 8-row strip");

    // The display program for that strip: a row of eight modules on an Uno. It stays open: closing
    // it would keep these choices in the user's settings.
    auto *sketch = new DisplaySketchDialog(main.Document(), &main);
    sketch->findChild<QComboBox *>(QStringLiteral("Display"))->setCurrentIndex(0);
    sketch->findChild<QSpinBox *>(QStringLiteral("Count"))->setValue(8);
    sketch->findChild<QComboBox *>(QStringLiteral("Board"))->setCurrentIndex(0);
    sketch->findChild<QSpinBox *>(QStringLiteral("Speed"))->setValue(12);
    sketch->findChild<QSpinBox *>(QStringLiteral("Brightness"))->setValue(4);
    sketch->show();
    if (!Grab({sketch}, folder.filePath(QStringLiteral("display-sketch.png"))))
        return fail("the display program's dialog");
    return 0;
}
