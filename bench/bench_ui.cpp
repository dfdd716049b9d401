// Benchmarks of the real main window on the offscreen platform: each figure runs from the user's
// event until the handler has returned and the paints it caused have been processed.
#include "FakeBoard.h"
#include "ZarnitTestSupport.h"

#include "document/PictureDocument.h"
#include "formats/GifFile.h"
#include "io/ImageImport.h"
#include "widgets/DataTextView.h"
#include "widgets/LedPanel.h"
#include "windows/FileActions.h"
#include "windows/ImageImportDialog.h"
#include "windows/LedPreview.h"
#include "windows/LivePortDialog.h"
#include "windows/PixelFontBox.h"
#include "windows/TextInsertDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The events the window still has to handle, the pending paints among them.
void Settle() { QCoreApplication::processEvents(); }

// The program at the given width, holding a picture in which every column differs from its
// neighbours, taken from the clipboard as a user would.
std::unique_ptr<RunningZarnit> StartAtWidth(int width, int height = TBitImage::MaxHeight)
{
    auto zarnit = std::make_unique<RunningZarnit>();
    zarnit->Find<QSpinBox>("SpinEdit1")->setValue(width);
    // As a user picks the height from the box's list.
    auto *heights = zarnit->Find<QComboBox>("HeightBox");
    heights->setCurrentIndex(heights->findData(height));
    emit heights->activated(heights->currentIndex());
    QImage pattern(width, TBitImage::MaxHeight, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, (x * 7 + y * 13) % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QGuiApplication::clipboard()->setImage(pattern);
    zarnit->Find<QAbstractButton>("BitBtn1")->click();
    Settle();
    return zarnit;
}

QAction *Item(RunningZarnit &zarnit, const char *name)
{
    return zarnit.Form1().findChild<QAction *>(QLatin1String(name));
}

// A cell in the middle of the visible grid, or of a picture lower than it.
QPoint DrawnCell(int height = TBitImage::MaxHeight) { return CellCentre(30, std::min(15, height / 2)); }

// Moves with the left button held onto a clear cell; the cell is erased again between the
// measured moves.
void TimeDrawMoves(benchmark::State &state, QWidget *canvas, QPoint cell = DrawnCell())
{
    for (auto _ : state) {
        state.PauseTiming();
        MoveOver(canvas, cell, Qt::RightButton);
        Settle();
        state.ResumeTiming();
        MoveOver(canvas, cell, Qt::LeftButton);
        Settle();
    }
}

void DrawOntoClearCell(benchmark::State &state, bool literalRefresh, bool withPreview = false,
                       int height = TBitImage::MaxHeight)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)), height);
    zarnit->Form1().SetLiteralRefresh(literalRefresh);
    if (withPreview) {
        Item(*zarnit, "LedVorschau1")->trigger();
        if (!QTest::qWaitForWindowExposed(&zarnit->Form1().LedPreviewWindow()))
            state.SkipWithError("the LED preview did not come up");
        Settle();
    }
    TimeDrawMoves(state, zarnit->CanvasWidget(), DrawnCell(height));
}

void BM_DrawMoveSetsCell(benchmark::State &state) { DrawOntoClearCell(state, false); }
BENCHMARK(BM_DrawMoveSetsCell)->Arg(32)->Arg(200)->Arg(1000)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The same at each height: /width/height.
void BM_DrawMoveSetsCellHeight(benchmark::State &state)
{
    DrawOntoClearCell(state, false, false, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_DrawMoveSetsCellHeight)->ArgsProduct({{4096}, {8, 16, 32}})->Unit(benchmark::kMicrosecond);

// The same with the LED preview open, which follows every change.
void BM_DrawMoveWithPreview(benchmark::State &state) { DrawOntoClearCell(state, false, true); }
BENCHMARK(BM_DrawMoveWithPreview)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same drawing move with the whole memo text replaced and every column painted.
void BM_BaselineFullReplace(benchmark::State &state) { DrawOntoClearCell(state, true); }
BENCHMARK(BM_BaselineFullReplace)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Whether the board lights the picture's first columns, as many as the sign has.
bool ShowsStart(const FakeBoard &board, const TBitImage &picture)
{
    for (int x = 0; x < board.Identity().columns; ++x)
        if (board.Shown().Word(x) != (x < picture.Width() ? picture.Word(x) : 0))
            return false;
    return true;
}

// From a drawing move to the columns message arriving on the port, with "Live-Anzeige" on a sign of
// 256 columns, the widest a display program drives; the cell is erased between the moves, and that
// change reaches the board, untimed.
void BM_LiveDrawMoveToPort(benchmark::State &state)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    FakeBoard board({Live::Version, 32, 256, 5 + 64 * 4, "MAX7219 32×8×8"});
    auto answering = AnswerNextModal([&board](QWidget *modal) {
        if (auto *chooser = qobject_cast<LivePortDialog *>(modal)) {
            chooser->findChild<QLineEdit *>(QStringLiteral("PortPath"))->setText(board.Path());
            chooser->accept();
        }
    });
    Item(*zarnit, "LiveAnzeige1")->trigger();
    if (!QTest::qWaitFor([&] { return ShowsStart(board, zarnit->Picture()); }))
        state.SkipWithError("the live view did not come up");
    QWidget *canvas = zarnit->CanvasWidget();
    for (auto _ : state) {
        state.PauseTiming();
        MoveOver(canvas, DrawnCell(), Qt::RightButton);
        if (!QTest::qWaitFor([&] { return ShowsStart(board, zarnit->Picture()); }))
            state.SkipWithError("the erased cell did not reach the board");
        const int sent = board.Count(Live::Type::Columns);
        state.ResumeTiming();
        MoveOver(canvas, DrawnCell(), Qt::LeftButton);
        while (board.Count(Live::Type::Columns) == sent)
            if (!board.ReadNow())
                Settle();
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LiveDrawMoveToPort)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A mouse event on the grid's cell, as the platform delivers it.
void SendToCell(QWidget *canvas, QEvent::Type type, QPoint cell, Qt::MouseButton button,
                Qt::MouseButtons buttons)
{
    const QPoint position = CellCentre(cell.x(), cell.y());
    QMouseEvent event(type, position, canvas->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// One pointer move of a shape being dragged across 60 columns, its end stepping between two
// cells, until the grid shows the shape as it would be.
void DragShape(benchmark::State &state, const char *tool)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    Item(*zarnit, tool)->trigger();
    QWidget *canvas = zarnit->CanvasWidget();
    SendToCell(canvas, QEvent::MouseButtonPress, {2, 3}, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        SendToCell(canvas, QEvent::MouseMove, {61 + (step++ & 1), 28}, Qt::NoButton, Qt::LeftButton);
        Settle();
    }
    SendToCell(canvas, QEvent::MouseButtonRelease, {61, 28}, Qt::LeftButton, Qt::NoButton);
}

void BM_LineDrag(benchmark::State &state) { DragShape(state, "Linie1"); }
BENCHMARK(BM_LineDrag)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RectangleDrag(benchmark::State &state) { DragShape(state, "GefuelltesRechteck1"); }
BENCHMARK(BM_RectangleDrag)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A fill of the whole empty frame, until the grid and the output text show it; undone between.
void BM_FillAll(benchmark::State &state)
{
    RunningZarnit zarnit;
    zarnit.Find<QSpinBox>("SpinEdit1")->setValue(static_cast<int>(state.range(0)));
    Item(zarnit, "Fuellen1")->trigger();
    Settle();
    QWidget *canvas = zarnit.CanvasWidget();
    for (auto _ : state) {
        SendToCell(canvas, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        SendToCell(canvas, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        Settle();
        state.PauseTiming();
        zarnit.Form1().Document().Undo();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillAll)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A floating piece of 60 x 32 cells moved by one cell with an arrow key, there and back.
void BM_PieceMove(benchmark::State &state)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    Item(*zarnit, "Auswahl1")->trigger();
    QWidget *canvas = zarnit->CanvasWidget();
    SendToCell(canvas, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    SendToCell(canvas, QEvent::MouseMove, {59, 31}, Qt::NoButton, Qt::LeftButton);
    SendToCell(canvas, QEvent::MouseButtonRelease, {59, 31}, Qt::LeftButton, Qt::NoButton);
    QTest::keyClick(canvas, Qt::Key_Right);
    Settle();
    int step = 0;
    for (auto _ : state) {
        QTest::keyClick(canvas, (step++ & 1) ? Qt::Key_Right : Qt::Key_Left);
        Settle();
    }
}
BENCHMARK(BM_PieceMove)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HoverMove(benchmark::State &state)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    QWidget *canvas = zarnit->CanvasWidget();
    int step = 0;
    for (auto _ : state) {
        MoveOver(canvas, CellCentre(10 + (step++ & 1), 10), Qt::NoButton);
        Settle();
    }
}
BENCHMARK(BM_HoverMove)->Arg(32)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Clicks the control, and between the measured clicks the undoing one where there is one.
void ClickRepeatedly(benchmark::State &state, const char *button, const char *undoButton = nullptr,
                     int height = TBitImage::MaxHeight)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)), height);
    auto *control = zarnit->Find<QAbstractButton>(button);
    auto *undo = undoButton ? zarnit->Find<QAbstractButton>(undoButton) : nullptr;
    for (auto _ : state) {
        control->click();
        Settle();
        if (undo) {
            state.PauseTiming();
            undo->click();
            Settle();
            state.ResumeTiming();
        }
    }
}

void BM_Invert(benchmark::State &state) { ClickRepeatedly(state, "BitBtn3"); }
BENCHMARK(BM_Invert)->Arg(32)->Arg(200)->Arg(1000)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The same at each height: /width/height.
void BM_InvertHeight(benchmark::State &state)
{
    ClickRepeatedly(state, "BitBtn3", nullptr, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_InvertHeight)->ArgsProduct({{4096}, {8, 16, 32}})->Unit(benchmark::kMicrosecond);

void BM_ShiftLeft(benchmark::State &state)
{
    // Shifting back right keeps the picture full; only its first column is lost once.
    ClickRepeatedly(state, "SpeedButton2", "SpeedButton4");
}
BENCHMARK(BM_ShiftLeft)->Arg(32)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OptionToggle(benchmark::State &state) { ClickRepeatedly(state, "CheckBox1"); }
BENCHMARK(BM_OptionToggle)->Arg(32)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WidthStep(benchmark::State &state)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    auto *width = zarnit->Find<QSpinBox>("SpinEdit1");
    // At the maximum the step goes down and back up instead.
    const int direction = width->value() < width->maximum() ? 1 : -1;
    for (auto _ : state) {
        width->stepBy(direction);
        Settle();
        width->stepBy(-direction);
        Settle();
    }
}
BENCHMARK(BM_WidthStep)->Arg(32)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Startup(benchmark::State &state)
{
    for (auto _ : state) {
        auto zarnit = std::make_unique<RunningZarnit>();
        benchmark::DoNotOptimize(zarnit->MemoText().size());
        state.PauseTiming();
        zarnit.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(20);

// Times the undo (or the redo) of the step that the action makes, the other direction untimed.
void TimeUndoOrRedo(benchmark::State &state, const std::function<void(RunningZarnit &)> &step, bool timeUndo)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    step(*zarnit);
    Settle();
    QAction *undo = Item(*zarnit, "Rueckgaengig1");
    QAction *redo = Item(*zarnit, "Wiederherstellen1");
    for (auto _ : state) {
        if (!timeUndo) {
            state.PauseTiming();
            undo->trigger();
            Settle();
            state.ResumeTiming();
        }
        (timeUndo ? undo : redo)->trigger();
        Settle();
        if (timeUndo) {
            state.PauseTiming();
            redo->trigger();
            Settle();
            state.ResumeTiming();
        }
    }
}

void Invert(RunningZarnit &zarnit) { zarnit.Find<QAbstractButton>("BitBtn3")->click(); }

void BM_Undo(benchmark::State &state) { TimeUndoOrRedo(state, Invert, true); }
BENCHMARK(BM_Undo)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Redo(benchmark::State &state) { TimeUndoOrRedo(state, Invert, false); }
BENCHMARK(BM_Redo)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_UndoDrawnCell(benchmark::State &state)
{
    TimeUndoOrRedo(
        state, [](RunningZarnit &zarnit) { MoveOver(zarnit.CanvasWidget(), DrawnCell(), Qt::RightButton); },
        true);
}
BENCHMARK(BM_UndoDrawnCell)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A PNG of /width x 32 (or /width/height) opened: decoded, the picture replaced as a step, grid and
// text refreshed.
void BM_OpenFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("breit.png"));
    const int height = state.range(1) > 0 ? static_cast<int>(state.range(1)) : TBitImage::MaxHeight;
    QImage pattern(static_cast<int>(state.range(0)), height, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, (x * 3 + y * 5) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    pattern.save(path);
    auto zarnit = std::make_unique<RunningZarnit>();
    for (auto _ : state) {
        zarnit->Form1().Files().Open(path);
        Settle();
    }
}
BENCHMARK(BM_OpenFile)
    ->Args({1000, 0})
    ->Args({4096, 0})
    ->Args({4096, 8})
    ->Args({4096, 16})
    ->Unit(benchmark::kMicrosecond);

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The memory resident now: unlike the peak, it shows growth after an earlier, larger peak.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak memory after 10 and after 10,000 drawing edits at width 1000: nothing may grow per edit.
void BM_EditMemoryGrowth(benchmark::State &state)
{
    auto zarnit = StartAtWidth(1000);
    QWidget *canvas = zarnit->CanvasWidget();
    const auto edit = [&](int count) {
        for (int i = 0; i < count; ++i) {
            MoveOver(canvas, CellCentre(5 + i % 60, i / 60 % 32),
                     (i / 1920) % 2 ? Qt::RightButton : Qt::LeftButton);
            Settle();
        }
    };
    for (auto _ : state) {
        edit(10);
        const double afterTen = PeakResidentMegabytes();
        edit(10000);
        state.counters["peak_MB_after_10"] = afterTen;
        state.counters["peak_MB_after_10010"] = PeakResidentMegabytes();
        state.counters["growth_MB"] = PeakResidentMegabytes() - afterTen;
    }
}
BENCHMARK(BM_EditMemoryGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Shows the dialog and waits until it is on screen.
void Show(benchmark::State &state, QWidget &dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        state.SkipWithError("the dialog never came up");
    Settle();
}

// One keystroke in the text dialog until its preview is painted again, for a text about 1000
// columns wide (the width grows to take it).
void BM_TextPreview(benchmark::State &state)
{
    TBitImage picture;
    TextInsertDialog dialog(picture, 0);
    dialog.findChild<QFontComboBox *>(QStringLiteral("FontBox"))
        ->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    dialog.findChild<QAbstractButton *>(QStringLiteral("FitWidth"))->click();
    auto *line = dialog.findChild<QLineEdit *>(QStringLiteral("TextLine"));
    line->setText(QStringLiteral("Zarnit macht Laufschrift ").repeated(4));
    Show(state, dialog);
    state.counters["columns"] = dialog.Result().Width();
    int keystroke = 0;
    for (auto _ : state) {
        if (keystroke++ % 2)
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClick(line, Qt::Key_W);
        Settle();
    }
}
BENCHMARK(BM_TextPreview)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same keystroke in Spleen 16x32, a pixel font: 62 characters of 16 columns, the text about 1000
// columns wide.
void BM_TextPreviewPixelFont(benchmark::State &state)
{
    TBitImage picture;
    TextInsertDialog dialog(picture, 0);
    dialog.findChild<QAbstractButton *>(QStringLiteral("PixelFont"))->click();
    if (!dialog.findChild<PixelFontBox *>(QStringLiteral("PixelFontBox"))
             ->Choose(QStringLiteral("Spleen:pixelsize=32")))
        state.SkipWithError("Spleen 16x32 is not installed");
    dialog.findChild<QAbstractButton *>(QStringLiteral("FitWidth"))->click();
    auto *lines = dialog.findChild<QPlainTextEdit *>(QStringLiteral("TextLines"));
    lines->setPlainText(QStringLiteral("Zarnit macht Laufschrift ").repeated(3).left(62));
    lines->moveCursor(QTextCursor::End);
    Show(state, dialog);
    state.counters["columns"] = dialog.Result().Width();
    int keystroke = 0;
    for (auto _ : state) {
        if (keystroke++ % 2)
            QTest::keyClick(lines, Qt::Key_Backspace);
        else
            QTest::keyClick(lines, Qt::Key_W);
        Settle();
    }
}
BENCHMARK(BM_TextPreviewPixelFont)->Arg(1000)->Unit(benchmark::kMillisecond);

// A photo of 4000 x 3000 pixels, smooth shades and shapes.
QString SavePhoto(const QTemporaryDir &folder)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient shade(0, 0, 4000, 3000);
    shade.setColorAt(0, Qt::darkBlue);
    shade.setColorAt(1, Qt::yellow);
    painter.fillRect(photo.rect(), shade);
    painter.setBrush(Qt::red);
    painter.drawEllipse(800, 600, 2000, 1500);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("foto.jpg"));
    photo.save(path, "JPEG", 90);
    return path;
}

// One step of the threshold until the import preview is painted again.
void BM_ImportThreshold(benchmark::State &state)
{
    QTemporaryDir folder;
    ImageImport image(SavePhoto(folder));
    image.Load(ImageImport::Size::ScaledTo32Rows);
    ImageImportDialog dialog(image);
    Show(state, dialog);
    auto *threshold = dialog.findChild<QSpinBox *>(QStringLiteral("ThresholdBox"));
    int step = 0;
    for (auto _ : state) {
        threshold->setValue(100 + step++ % 50);
        Settle();
    }
}
BENCHMARK(BM_ImportThreshold)->Unit(benchmark::kMicrosecond);

// From the chosen 4000 x 3000 JPEG to the dialog showing its first preview.
void BM_ImportFirstPreview(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = SavePhoto(folder);
    for (auto _ : state) {
        ImageImport image(path);
        image.Load(ImageImport::Size::ScaledTo32Rows);
        ImageImportDialog dialog(image);
        Show(state, dialog);
        state.PauseTiming();
        dialog.close();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportFirstPreview)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Bild importieren…" of the costliest GIF scaling takes: 1024 frames of a pixel each on a screen
// of 512 x 512, each drawn whole and scaled, 2^28 pixels in all, as many as the reader allows.
void BM_ImportGifOfManyScreens(benchmark::State &state)
{
    QByteArray gif("GIF89a");
    const auto put16 = [&gif](int value) { gif += char(value & 0xFF), gif += char(value >> 8); };
    put16(512);
    put16(512);
    gif += QByteArray::fromHex("800000000000ffffff");
    for (int frame = 0; frame < 1024; ++frame)
        gif += QByteArray::fromHex("2c0000000001000100000202440100");
    gif += ';';
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("flaechen.gif"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(gif);
    file.close();
    for (auto _ : state) {
        ImageImport image(path);
        if (!image.Load(ImageImport::Size::ScaledTo32Rows).isEmpty())
            state.SkipWithError("refused");
    }
}
BENCHMARK(BM_ImportGifOfManyScreens)->Unit(benchmark::kMillisecond)->Iterations(3);

// The LED preview window of a document of its own, at 256 columns, running, shown and painted.
struct PreviewOfDocument {
    PictureDocument document;
    LedPreview window{document};
};

std::unique_ptr<PreviewOfDocument> RunningPreview(benchmark::State &state)
{
    auto running = std::make_unique<PreviewOfDocument>();
    TBitImage picture;
    picture.SetWidth(1000);
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            picture.SetPixel(x, y, (x * 7 + y * 13) % 5 < 2);
    running->document.Replace(picture, QStringLiteral("Muster"));
    LedPreview &preview = running->window;
    preview.findChild<QSpinBox *>(QStringLiteral("Columns"))->setValue(LedPanel::MaxColumns);
    preview.findChild<QAbstractButton *>(QStringLiteral("Running"))->click();
    preview.resize(1300, 260);
    Show(state, preview);
    return running;
}

// One frame of the running banner: every LED one column further, painted.
void BM_PreviewFrame(benchmark::State &state)
{
    auto preview = RunningPreview(state);
    for (auto _ : state) {
        preview->window.Panel().Step();
        Settle();
    }
}
BENCHMARK(BM_PreviewFrame)->Arg(LedPanel::MaxColumns)->Unit(benchmark::kMicrosecond);

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The banner running for three seconds at its top speed on its own timer (about 60 frames a
// second): the share of one core the program takes meanwhile.
void BM_PreviewAnimationLoad(benchmark::State &state)
{
    auto running = RunningPreview(state);
    LedPreview *preview = &running->window;
    preview->findChild<QSpinBox *>(QStringLiteral("Speed"))->setValue(100);
    for (auto _ : state) {
        preview->findChild<QAbstractButton *>(QStringLiteral("StartStop"))->click();
        const double cpuBefore = ProcessSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(3000);
        state.counters["core_share"] =
            (ProcessSeconds() - cpuBefore) / (static_cast<double>(wall.elapsed()) / 1000);
        preview->findChild<QAbstractButton *>(QStringLiteral("StartStop"))->click();
    }
}
BENCHMARK(BM_PreviewAnimationLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory before and after 1000 undo steps of width changes and inverts at width 1000.
void BM_HistoryMemoryGrowth(benchmark::State &state)
{
    auto zarnit = StartAtWidth(1000);
    auto *width = zarnit->Find<QSpinBox>("SpinEdit1");
    const auto steps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 2)
                Invert(*zarnit);
            else
                width->stepBy(i % 4 ? 1 : -1);
            Settle();
        }
    };
    for (auto _ : state) {
        steps(10);
        const double peakBefore = PeakResidentMegabytes();
        const double residentBefore = ResidentMegabytes();
        steps(1000);
        state.counters["peak_MB_before"] = peakBefore;
        state.counters["peak_growth_MB"] = PeakResidentMegabytes() - peakBefore;
        state.counters["resident_growth_MB"] = ResidentMegabytes() - residentBefore;
    }
}
BENCHMARK(BM_HistoryMemoryGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// A document of this many frames, each 1000 columns (or as many as asked) of a pattern of its own, the middle
// one shown.
void LoadFrames(RunningZarnit &zarnit, int count, int width = 1000)
{
    Frames frames(static_cast<std::size_t>(count));
    for (int frame = 0; frame < count; ++frame) {
        TBitImage &picture = frames[static_cast<std::size_t>(frame)].picture;
        picture.SetWidth(width);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < TBitImage::MaxHeight; ++y)
                picture.SetPixel(x, y, (x * 7 + y * 13 + frame * 3) % 5 < 2);
    }
    zarnit.Form1().Document().ReplaceFrames(frames, QStringLiteral("Muster"));
    zarnit.Form1().Document().GoToFrame(count / 2);
    Settle();
}

std::unique_ptr<RunningZarnit> StartWithFrames(int count)
{
    auto zarnit = std::make_unique<RunningZarnit>();
    LoadFrames(*zarnit, count);
    return zarnit;
}

// A drawing move in one frame of many: the cell, its line in the frame's block and the canvas.
void BM_DrawMoveFrames(benchmark::State &state)
{
    auto zarnit = StartWithFrames(static_cast<int>(state.range(0)));
    TimeDrawMoves(state, zarnit->CanvasWidget());
}
BENCHMARK(BM_DrawMoveFrames)->Arg(256)->Unit(benchmark::kMicrosecond);

// Ctrl+PgDown (and back with Ctrl+PgUp) until the grid and the output window show the other frame.
void BM_FrameSwitch(benchmark::State &state)
{
    auto zarnit = StartWithFrames(static_cast<int>(state.range(0)));
    bool forward = true;
    for (auto _ : state) {
        QTest::keyClick(&zarnit->Form1(), forward ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        Settle();
        forward = !forward;
    }
}
BENCHMARK(BM_FrameSwitch)->Arg(256)->Unit(benchmark::kMillisecond);

// A GIF of 256 frames of 1000 columns opened: decoded, the frames replaced as a step, grid and text
// refreshed; and the same frames saved as a GIF.
void BM_OpenGif(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("folge.gif"));
    {
        auto source = StartWithFrames(static_cast<int>(state.range(0)));
        source->Form1().Files().SaveTo(path);
    }
    auto zarnit = std::make_unique<RunningZarnit>();
    for (auto _ : state) {
        zarnit->Form1().Files().Open(path);
        Settle();
    }
}
BENCHMARK(BM_OpenGif)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_SaveGif(benchmark::State &state)
{
    QTemporaryDir folder;
    auto zarnit = StartWithFrames(static_cast<int>(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("folge.gif"));
    for (auto _ : state) {
        zarnit->Form1().Files().SaveTo(path);
        Settle();
    }
}
BENCHMARK(BM_SaveGif)->Arg(256)->Unit(benchmark::kMillisecond);

// The memory resident for a document of 256 frames of 1000 or 4096 columns above the program without it.
// Freed memory of earlier benchmarks may be reused, so this shows truly only when it runs alone:
// --benchmark_filter=FramesMemory.
void BM_FramesMemory(benchmark::State &state)
{
    for (auto _ : state) {
        auto zarnit = std::make_unique<RunningZarnit>();
        Settle();
        const double empty = ResidentMegabytes();
        LoadFrames(*zarnit, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        state.counters["empty_MB"] = empty;
        state.counters["above_empty_MB"] = ResidentMegabytes() - empty;
    }
}
// /frames/width
BENCHMARK(BM_FramesMemory)
    ->Args({256, 1000})
    ->Args({256, 4096})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The largest document as a GIF: 1000 frames of 4096 columns, a tenth of the columns with set cells
// (6 MB), written once for the whole run.
const QString &LargestGif()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("groesste.gif"));
        Frames frames(MostFrames);
        for (int frame = 0; frame < MostFrames; ++frame) {
            TBitImage &picture = frames[static_cast<std::size_t>(frame)].picture;
            picture.SetWidth(TBitImage::MaxWidth);
            for (int x = frame % 10; x < TBitImage::MaxWidth; x += 10)
                picture.SetWord(x, 0x9E3779B9u * static_cast<std::uint32_t>(x + frame) | 1u);
        }
        const std::string bytes = GifBytes(frames);
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file;
    }();
    return path;
}

// The peak resident memory since the last reset, and the reset; in megabytes.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// zarnit-convert writing the whole text of the largest GIF, as a process: the yardstick of opening it.
void BM_ConvertLargestGif(benchmark::State &state)
{
    const QString &path = LargestGif();
    for (auto _ : state) {
        QProcess convert;
        convert.setStandardOutputFile(QProcess::nullDevice());
        convert.start(QStringLiteral(ZARNIT_CONVERT), {path});
        convert.waitForFinished(-1);
    }
}
BENCHMARK(BM_ConvertLargestGif)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window opening the largest GIF, until it is idle.
void BM_OpenLargestGif(benchmark::State &state)
{
    const QString &path = LargestGif();
    for (auto _ : state) {
        state.PauseTiming();
        auto zarnit = std::make_unique<RunningZarnit>();
        Settle();
        state.ResumeTiming();
        zarnit->Form1().Files().Open(path);
        Settle();
        state.PauseTiming();
        zarnit.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargestGif)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak memory while the window opens the largest GIF, above the program before. Freed memory of
// earlier benchmarks may be reused, so this shows truly only when it runs alone:
// --benchmark_filter=OpenLargestGifMemory.
void BM_OpenLargestGifMemory(benchmark::State &state)
{
    const QString &path = LargestGif();
    for (auto _ : state) {
        auto zarnit = std::make_unique<RunningZarnit>();
        Settle();
        const double empty = ResidentMegabytes();
        ResetPeak();
        zarnit->Form1().Files().Open(path);
        Settle();
        state.counters["empty_MB"] = empty;
        state.counters["peak_above_empty_MB"] = PeakMegabytes() - empty;
    }
}
BENCHMARK(BM_OpenLargestGifMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// In the largest document: the first drawing move after opening, then every later one; the whole
// text selected and copied from the output box; a page down there; a format switch.
std::unique_ptr<RunningZarnit> OpenLargest()
{
    auto zarnit = std::make_unique<RunningZarnit>();
    zarnit->Form1().Files().Open(LargestGif());
    Settle();
    return zarnit;
}

void BM_LargestFirstMove(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto zarnit = OpenLargest();
        QWidget *canvas = zarnit->CanvasWidget();
        state.ResumeTiming();
        MoveOver(canvas, CellCentre(3, 3), Qt::LeftButton);
        Settle();
        state.PauseTiming();
        zarnit.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargestFirstMove)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargestDrawMove(benchmark::State &state)
{
    auto zarnit = OpenLargest();
    TimeDrawMoves(state, zarnit->CanvasWidget());
}
BENCHMARK(BM_LargestDrawMove)->Unit(benchmark::kMicrosecond);

void BM_LargestCopyAll(benchmark::State &state)
{
    auto zarnit = OpenLargest();
    auto *memo = zarnit->Find<QWidget>("Memo1");
    for (auto _ : state) {
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        Settle();
    }
}
BENCHMARK(BM_LargestCopyAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same copy pasted: the whole text is made when a program first asks the clipboard for it.
void BM_LargestCopyAllAndPaste(benchmark::State &state)
{
    auto zarnit = OpenLargest();
    auto *memo = zarnit->Find<QWidget>("Memo1");
    for (auto _ : state) {
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        benchmark::DoNotOptimize(
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size());
    }
}
BENCHMARK(BM_LargestCopyAllAndPaste)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargestPageDown(benchmark::State &state)
{
    auto zarnit = OpenLargest();
    auto *memo = zarnit->Find<DataTextView>("Memo1");
    // From the middle of the text on, each page down moves the cursor and the text a page.
    memo->SetCursor({memo->LineCount() / 2, 0});
    for (auto _ : state) {
        QTest::keyClick(memo, Qt::Key_PageDown);
        memo->viewport()->repaint();
    }
}
BENCHMARK(BM_LargestPageDown)->Unit(benchmark::kMillisecond);

void BM_LargestFormatSwitch(benchmark::State &state)
{
    auto zarnit = OpenLargest();
    auto *formats = zarnit->Find<QComboBox>("FormatBox");
    const int cArray = formats->findText(QStringLiteral("C-Array"));
    for (auto _ : state) {
        formats->setCurrentIndex(formats->currentIndex() == 0 ? cArray : 0);
        Settle();
        zarnit->Find<QAbstractScrollArea>("Memo1")->viewport()->repaint();
    }
    formats->setCurrentIndex(0);
}
BENCHMARK(BM_LargestFormatSwitch)->Unit(benchmark::kMillisecond);

// Another format chosen in the output window, until the new text is shown: BASIC binary and C in
// turn.
void BM_FormatSwitch(benchmark::State &state)
{
    auto zarnit = StartAtWidth(static_cast<int>(state.range(0)));
    auto *formats = zarnit->Find<QComboBox>("FormatBox");
    const int cArray = formats->findText(QStringLiteral("C-Array"));
    for (auto _ : state) {
        formats->setCurrentIndex(formats->currentIndex() == 0 ? cArray : 0);
        Settle();
    }
    formats->setCurrentIndex(0);
}
BENCHMARK(BM_FormatSwitch)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The format chosen here is kept in settings of the benchmark's own, never the user's; recovery
    // files, written as in use, go beside them.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", settings.filePath(QStringLiteral("state")).toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
