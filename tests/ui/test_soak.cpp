// Soak test: a long run of random user actions on the real windows, undo, redo, files, pasted
// Data lines, text and image inserts, the output's formats, the LED preview, clicks into the
// output, the drawing tools and the selection's commands among them, with the program's promises
// checked after every single one, the recovery file now and then written and read back as a crash
// would leave it, and now and then the whole history undone and redone. A failure prints the seed;
// ZARNIT_TEST_SEED replays it and ZARNIT_SOAK_ACTIONS sets the number of actions (100,000 unless told).
#include "ZarnitTestSupport.h"

#include "widgets/DataTextView.h"

#include "TestSeed.h"
#include "document/PictureDocument.h"
#include "io/RecoveryFiles.h"
#include "model/PackedColumns.h"
#include "tools/ToolBox.h"
#include "windows/FileActions.h"
#include "windows/LedPreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class Soak {
public:
    // Looks up the width, height, distance, scroll bar and four option controls once by object
    // name and keeps them for the whole run. Every random draw comes from random_, so a seed fixes
    // the order of draws.
    Soak(RunningZarnit &zarnit, quint32 seed) : zarnit_(zarnit), random_(seed)
    {
        width_ = zarnit.Find<QSpinBox>("SpinEdit1");
        height_ = zarnit.Find<QComboBox>("HeightBox");
        distance_ = zarnit.Find<QSpinBox>("SpinEdit2");
        scrollBar_ = zarnit.Find<QScrollBar>("ScrollBar1");
        for (const char *name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
            options_.push_back(zarnit.Find<QCheckBox>(name));
    }

    // Does one random action and says what it was.
    QString Act();
    // What is wrong after the last action, or nothing.
    QString Broken();
    // Undoes every step there is, then redoes them all; says what went wrong, or nothing.
    QString RewindAndReplay();
    // Undoes every step there is; returns how many.
    int UndoEverything();

private:
    // Uniform in 0 to bound − 1. The bound is converted to unsigned, so callers pass positive
    // bounds.
    int Below(int bound) { return static_cast<int>(random_.bounded(static_cast<quint32>(bound))); }
    // x runs from −20 to 739 and y from −20 to 399, so some pointers land left of or above the
    // canvas.
    QPoint AnyPointer() { return QPoint(Below(760) - 20, Below(420) - 20); }
    // A cell's centre on screen, now and then a point off the grid.
    QPoint AnyCellPointer();
    // Where a drag begins: now and then inside the selection, to move it.
    QPoint DragStart();
    // With a disabled bar the first column shown is taken as 0, which Broken also requires of the
    // bar's value.
    int FirstShownColumn() const { return scrollBar_->isEnabled() ? scrollBar_->value() : 0; }
    void SendPointer(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers modifiers);
    // The key as the main window gets it: a shortcut, or else the control with the focus and then
    // the window itself take it.
    void PressKey(int key, Qt::KeyboardModifiers modifiers);
    // Runs an action that opens a modal window and answers it with the button of that role.
    void AnswerModal(const std::function<void()> &open, QMessageBox::StandardButton answer);
    // Runs an action that opens a modal dialog and fills it in and closes it as the answer does.
    void AnswerWith(const std::function<void()> &open, const std::function<void(QWidget *)> &answer);
    QImage RandomImage();
    QString ActOnHistoryOrFiles();
    QString ActOnFrames();
    QString ActOnInsertsAndViews();
    QString ActOnTools();
    QString ChooseTool();
    QString DragWithTool();
    QString ActOnSelection();
    // Writes the recovery file as a crash would find it now and reads it back.
    QString SaveAndReadRecovery();
    // Returns null when the main window has no action of that name.
    QAction *Item(const char *name) { return zarnit_.Form1().findChild<QAction *>(QLatin1String(name)); }

    RunningZarnit &zarnit_;
    QRandomGenerator random_;
    QSpinBox *width_;
    QComboBox *height_;
    QSpinBox *distance_;
    QScrollBar *scrollBar_;
    std::vector<QCheckBox *> options_;
    // Holds the saved, opened and imported files. Save names repeat (soak0 to soak2), so later
    // opens find earlier saves.
    QTemporaryDir files_;
    QString recoveryBroken_; // what the recovery file read back got wrong
};

void Soak::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    TForm1 &form = zarnit_.Form1();
    // The main window is activated first, so window shortcuts reach it even after another window
    // had the focus.
    if (!form.isActiveWindow())
        zarnit_.ActivateMain();
    // Sends to the control with the focus, or to the window when no control has it.
    QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key(key), modifiers);
}

void Soak::SendPointer(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                       Qt::KeyboardModifiers modifiers)
{
    QWidget *canvas = zarnit_.CanvasWidget();
    // The event carries both the local and the global position and is delivered at once with
    // sendEvent. Points outside the canvas therefore still reach it.
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(canvas, &event);
}

QPoint Soak::AnyCellPointer()
{
    // In one case of eight the pointer lands anywhere. Otherwise it lands on the centre of a
    // random cell among the visible columns and all MaxHeight rows.
    if (Below(8) == 0)
        return AnyPointer();
    return CellCentre(Below(GridGeometry::ColumnsInView), Below(TBitImage::MaxHeight));
}

QPoint Soak::DragStart()
{
    const int first = FirstShownColumn();
    // Fewer columns are shown when the picture ends inside the view.
    const int shownColumns = std::min(GridGeometry::ColumnsInView, zarnit_.Picture().Width() - first);
    const QRect selected = zarnit_.Form1().Tools().Selection().Area().intersected(
        QRect(first, 0, shownColumns, TBitImage::MaxHeight));
    // When no part of the selection is visible, or in half the cases, the drag starts anywhere.
    if (selected.isEmpty() || Below(2))
        return AnyCellPointer();
    return CellCentre(selected.left() + Below(selected.width()), selected.top() + Below(selected.height()),
                      first);
}

void Soak::AnswerModal(const std::function<void()> &open, QMessageBox::StandardButton answer)
{
    // A message box gets the button of the requested role, or Ok when it has none. Any other modal
    // is closed by its BitBtn1 child.
    AnswerWith(open, [answer](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(box->button(answer) ? answer : QMessageBox::Ok)->click();
        else
            modal->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
    });
}

void Soak::AnswerWith(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    // The handler is set up before open() runs, so it is in place when the modal starts its own
    // event loop. It stays alive until open() returns.
    auto answering = AnswerNextModal(answer);
    open();
}

QImage Soak::RandomImage()
{
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Mono,
                                      QImage::Format_Grayscale8, QImage::Format_Indexed8};
    // The image is 1–80 by 1–50 cells, made from 1 to 5 of the colours below, including
    // half-transparent blue and fully transparent. With used = 1 every pixel is white.
    QImage image(1 + Below(80), 1 + Below(50), QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 255), qRgba(255, 0, 0, 255),
                            qRgba(0, 0, 255, 128), qRgba(0, 0, 0, 0)};
    const int used = 1 + Below(5);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[Below(used)]);
    // Converting to one of five formats makes the importer see monochrome, grey and indexed images
    // as well as RGB.
    return image.convertToFormat(formats[Below(5)]);
}

QString Soak::ActOnHistoryOrFiles()
{
    // Rolls 0–39 undo and 40–69 redo. Rolls 70–79 save and 80–87 open. Rolls 88–91 write the
    // recovery file, as do 80–87 when the file is missing. Rolls 92–99 paste Data lines.
    const int roll = Below(100);
    if (roll < 40) {
        if (Below(2))
            PressKey(Qt::Key_Z, Qt::ControlModifier);
        else
            Item("Rueckgaengig1")->trigger();
        return QStringLiteral("undo");
    }
    if (roll < 70) {
        // One of these combinations, Ctrl+Z without Shift, is plain undo, hence the returned
        // wording.
        if (Below(2))
            PressKey(Below(2) ? Qt::Key_Y : Qt::Key_Z,
                     Qt::ControlModifier | (Below(2) ? Qt::ShiftModifier : Qt::NoModifier));
        else
            Item("Wiederherstellen1")->trigger();
        return QStringLiteral("redo or a shortcut near it");
    }
    const char *suffixes[] = {"png", "pbm", "xbm", "gif"};
    // Three names and four suffixes give twelve possible files.
    const QString file = files_.filePath(QStringLiteral("soak%1.%2").arg(Below(3)).arg(suffixes[Below(4)]));
    // Several frames are refused by a single-image file, with a message.
    if (roll < 80) {
        // Saving several frames into a single-image format shows a message, which Ok closes.
        AnswerModal([&] { zarnit_.Form1().Files().SaveTo(file); }, QMessageBox::Ok);
        return QStringLiteral("save %1").arg(file);
    }
    if (roll < 88 && QFileInfo::exists(file)) {
        AnswerModal([&] { zarnit_.Form1().Files().Open(file); }, QMessageBox::Ok);
        return QStringLiteral("open %1").arg(file);
    }
    if (roll < 92)
        return SaveAndReadRecovery();
    if (Below(4)) {
        // The text out and back in, as a user moves it through a program.
        PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        PressKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringLiteral("Data lines copied and pasted back");
    }
    // A valid Data line followed by a line that is not one. A message is expected and answered
    // with Ok.
    QGuiApplication::clipboard()->setText(QStringLiteral("Data 1,2,3\r\nkein Programm"));
    AnswerModal([this] { PressKey(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }, QMessageBox::Ok);
    return QStringLiteral("bad Data lines pasted");
}

QString Soak::SaveAndReadRecovery()
{
    TForm1 &form = zarnit_.Form1();
    // WriteNow returns false when nothing changed since the start, and then there is no file to
    // read.
    if (!form.Recovery().WriteNow())
        return QStringLiteral("recovery file: nothing changed since the start");
    RecoveryRecord record;
    // A failure is stored rather than returned, because Act returns a description. The next Broken
    // reports it, and it stays set from then on.
    const QString error = ReadRecoveryFile(form.Recovery().FilePath(), record).reason;
    const PictureDocument &document = form.Document();
    if (!error.isEmpty())
        recoveryBroken_ = QStringLiteral("the recovery file could not be read back: ") + error;
    else if (record.frames != document.AllFrames() || record.currentFrame != document.CurrentFrame())
        recoveryBroken_ = QStringLiteral("the recovery file holds other frames");
    else if (record.options != document.Options() ||
             QString::fromStdString(record.filePath) != document.FilePath() ||
             QString::fromStdString(record.openingChanges) != document.ChangesOnOpening() ||
             record.modified != document.IsModified() || record.unkept != document.HasUnkeptChanges())
        recoveryBroken_ = QStringLiteral("the recovery file holds other options, another file or kept state");
    return QStringLiteral("recovery file written and read back");
}

int Soak::UndoEverything()
{
    int undone = 0;
    // Triggers undo until the action is disabled and counts the triggers.
    for (QAction *undo = Item("Rueckgaengig1"); undo->isEnabled(); ++undone)
        undo->trigger();
    return undone;
}

QString Soak::RewindAndReplay()
{
    // Going to another frame is no step, so the replay may end on another frame than the one shown
    // now: every frame is compared, not the shown picture.
    const Frames now = zarnit_.Form1().Document().AllFrames();
    // The state after the full undo, and after each single redo, must pass Broken. The loop stops
    // at the first failure.
    const int undone = UndoEverything();
    QString broken = Broken();
    for (int step = 0; step < undone && broken.isEmpty(); ++step) {
        Item("Wiederherstellen1")->trigger();
        broken = Broken();
    }
    // After the replay, every frame must equal the snapshot taken before the undo.
    if (broken.isEmpty() && now != zarnit_.Form1().Document().AllFrames())
        broken = QStringLiteral("undoing %1 steps and redoing them gave other frames").arg(undone);
    return broken;
}

// Closes a dialog with its OK or its Cancel button.
void CloseDialog(QWidget *dialog, bool confirm)
{
    // Expects a QDialogButtonBox named "Buttons" in the dialog.
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("Buttons"))
        ->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
        ->click();
}

QString Soak::ActOnInsertsAndViews()
{
    // Roll 0 inserts text, 1 imports an image, 2 toggles the LED preview, 3 picks a format and 4
    // clicks into the output. Three in four dialogs are confirmed.
    const int roll = Below(5);
    const bool confirm = Below(4) > 0;
    if (roll == 0) {
        // The text is the first 1 to 7 characters of "Zarnit!". The offset runs from −10 to 10 and
        // the first column from 0 to 39.
        const QString text = QStringLiteral("Zarnit!").left(1 + Below(7));
        const int offset = Below(21) - 10;
        const int first = Below(40);
        const bool fit = Below(2);
        const bool add = Below(2);
        AnswerWith([this] { PressKey(Qt::Key_T, Qt::ControlModifier); },
                   [=](QWidget *dialog) {
                       dialog->findChild<QLineEdit *>(QStringLiteral("TextLine"))->setText(text);
                       dialog->findChild<QSpinBox *>(QStringLiteral("Offset"))->setValue(offset);
                       dialog->findChild<QSpinBox *>(QStringLiteral("FirstColumn"))->setValue(first);
                       dialog->findChild<QAbstractButton *>(QLatin1String(add ? "Add" : "Replace"))->click();
                       if (fit)
                           dialog->findChild<QAbstractButton *>(QStringLiteral("FitWidth"))->click();
                       CloseDialog(dialog, confirm);
                   });
        return QStringLiteral("text \"%1\" at column %2, offset %3, %4")
            .arg(text)
            .arg(first)
            .arg(offset)
            .arg(confirm);
    }
    if (roll == 1) {
        const QString file = files_.filePath(QStringLiteral("import.png"));
        // Each import first writes a fresh random image over the same import.png.
        RandomImage().save(file);
        const char *sizes[] = {"Scaled", "Original"};
        const char *conversions[] = {"Background", "Threshold", "Dither"};
        const char *size = sizes[Below(2)];
        const char *conversion = conversions[Below(3)];
        // A threshold from 0 to 255 is set whatever conversion is chosen.
        const int threshold = Below(256);
        const bool invert = Below(2);
        AnswerWith([this, file] { zarnit_.Form1().Files().Import(file); },
                   [=](QWidget *dialog) {
                       dialog->findChild<QAbstractButton *>(QLatin1String(size))->click();
                       dialog->findChild<QAbstractButton *>(QLatin1String(conversion))->click();
                       dialog->findChild<QSpinBox *>(QStringLiteral("ThresholdBox"))->setValue(threshold);
                       if (invert)
                           dialog->findChild<QAbstractButton *>(QStringLiteral("Invert"))->click();
                       CloseDialog(dialog, confirm);
                   });
        return QStringLiteral("import %1, %2 %3").arg(size, conversion).arg(confirm);
    }
    if (roll == 2) {
        // While open, the LED preview follows every change.
        LedPreview *preview = &zarnit_.Form1().LedPreviewWindow();
        if (preview && preview->isVisible())
            preview->close();
        else
            PressKey(Qt::Key_F5, Qt::NoModifier);
        return QStringLiteral("LED preview opened or closed");
    }
    if (roll == 3) {
        // Another format under the output text: the text, and what is copied and pasted back, follow.
        auto *formats = zarnit_.Find<QComboBox>("FormatBox");
        // Any entry of the format box, including the one already shown.
        formats->setCurrentIndex(Below(formats->count()));
        return QStringLiteral("format %1").arg(formats->currentText());
    }
    auto *memo = zarnit_.Find<DataTextView>("Memo1");
    // Clicks at a random point inside the output's visible area.
    const QPoint at(Below(memo->viewport()->width()), Below(memo->viewport()->height()));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, at);
    return QStringLiteral("click into the output at %1,%2").arg(at.x()).arg(at.y());
}

QString Soak::ActOnFrames()
{
    const int count = zarnit_.Form1().Document().FrameCount();
    const int roll = Below(10);
    // The frames grow up to eight, and shrink again.
    if (roll < 2 && count < 8) {
        PressKey(Below(2) ? Qt::Key_D : Qt::Key_N,
                 Qt::ControlModifier | (Below(2) ? Qt::ShiftModifier : Qt::NoModifier));
        return QStringLiteral("new frame, duplicated frame, or what Ctrl+N and Ctrl+Shift+D do");
    }
    if (roll < 4) {
        PressKey(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringLiteral("frame removed");
    }
    if (roll < 7) {
        // Page keys with Ctrl go to another frame; with Shift as well they move the frame.
        PressKey(Below(2) ? Qt::Key_PageUp : Qt::Key_PageDown,
                 Qt::ControlModifier | (Below(2) ? Qt::ShiftModifier : Qt::NoModifier));
        return QStringLiteral("to another frame, or a frame moved");
    }
    if (roll < 8) {
        // Durations run from 10 to 10000 in steps of 10.
        const int duration = 10 * (1 + Below(1000));
        const bool all = Below(2);
        AnswerWith([this] { Item("Dauer1")->trigger(); },
                   [=](QWidget *dialog) {
                       dialog->findChild<QSpinBox *>(QStringLiteral("Duration"))->setValue(duration);
                       dialog->findChild<QCheckBox *>(QStringLiteral("AllFrames"))->setChecked(all);
                       // This draw happens inside the dialog, after the draws before it, so a
                       // replay with the same seed makes it in the same order.
                       dialog->findChild<QDialogButtonBox *>(QStringLiteral("Buttons"))
                           ->button(Below(4) ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                           ->click();
                   });
        return QStringLiteral("duration %1 for %2").arg(duration).arg(all ? "all" : "one");
    }
    if (roll < 9) {
        Item("Zwiebelhaut1")->trigger();
        return QStringLiteral("onion skin on or off");
    }
    Item("Bildleiste1")->trigger();
    return QStringLiteral("frame strip shown or hidden");
}

QString Soak::ChooseTool()
{
    // The pen, which the random moves draw with, and the fill come up more often than the others;
    // selecting all and pasting choose the selection besides.
    const ToolKind favoured[] = {ToolKind::Pen, ToolKind::Pen, ToolKind::Fill};
    const int roll = Below(5);
    const ToolEntry &tool =
        roll < 3 ? EntryOf(favoured[roll]) : ToolEntries()[static_cast<std::size_t>(Below(8))];
    if (Below(2)) {
        Item(tool.objectName)->trigger();
        return QStringLiteral("tool %1 from the menu").arg(tool.caption);
    }
    // Presses the first key combination of the tool's shortcut.
    PressKey(tool.key[0].key(), tool.key[0].keyboardModifiers());
    return QStringLiteral("tool %1 by its key").arg(tool.caption);
}

QString Soak::DragWithTool()
{
    // Left button three times in four, Shift once in four.
    const Qt::MouseButton button = Below(4) ? Qt::LeftButton : Qt::RightButton;
    const Qt::KeyboardModifiers modifiers = Below(4) ? Qt::NoModifier : Qt::ShiftModifier;
    const QPoint from = DragStart();
    const QPoint to = AnyCellPointer();
    SendPointer(QEvent::MouseButtonPress, from, button, button, modifiers);
    const int moves = 1 + Below(3);
    for (int move = 1; move <= moves; ++move)
        SendPointer(QEvent::MouseMove, from + (to - from) * move / moves, Qt::NoButton, button, modifiers);
    const QString drag = QStringLiteral("drag with %1 from %2,%3 to %4,%5 (button %6, modifiers %7)")
                             .arg(EntryOf(zarnit_.Form1().Tools().Active()).caption)
                             .arg(from.x())
                             .arg(from.y())
                             .arg(to.x())
                             .arg(to.y())
                             .arg(button)
                             .arg(modifiers);
    // In one case of eight the button stays held, in one Escape comes first, and otherwise the
    // button is released.
    const int ending = Below(8);
    if (ending == 0)
        // Still held: the random moves and releases that follow carry it on.
        return drag + QStringLiteral(", held");
    if (ending == 1)
        PressKey(Qt::Key_Escape, Qt::NoModifier);
    // The release is sent after Escape too, so the button is not left held.
    SendPointer(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    return drag + (ending == 1 ? QStringLiteral(", cancelled by Escape") : QStringLiteral(", released"));
}

QString Soak::ActOnSelection()
{
    // The edit commands by their menu items or their keys, then the keys no control takes.
    const struct {
        const char *item;
        int key;
        Qt::KeyboardModifiers modifiers;
    } commands[] = {{"AllesAuswaehlen1", Qt::Key_A, Qt::ControlModifier},
                    {"Kopieren1", Qt::Key_C, Qt::ControlModifier},
                    {"Ausschneiden1", Qt::Key_X, Qt::ControlModifier},
                    {"Einfuegen1", Qt::Key_V, Qt::ControlModifier},
                    {"AuswahlLoeschen1", Qt::Key_Delete, Qt::NoModifier},
                    {"LinksRechtsUmklappen1", 0, Qt::NoModifier},
                    {"ObenUntenUmklappen1", 0, Qt::NoModifier}};
    // Rolls 0–6 run the commands, 7–10 press an arrow, 11 presses Return and 12 presses Escape.
    const int roll = Below(13);
    if (roll < 7) {
        const auto &command = commands[roll];
        // The flips have key 0, so they are only ever run from the menu.
        if (command.key != 0 && Below(2)) {
            PressKey(command.key, command.modifiers);
            return QStringLiteral("%1 by its key").arg(command.item);
        }
        Item(command.item)->trigger();
        return QStringLiteral("%1 from the menu").arg(command.item);
    }
    if (roll < 11) {
        const struct {
            int key;
            const char *name;
        } arrows[] = {
            {Qt::Key_Left, "left"}, {Qt::Key_Right, "right"}, {Qt::Key_Up, "up"}, {Qt::Key_Down, "down"}};
        const auto &arrow = arrows[Below(4)];
        const bool far = Below(3) == 0;
        PressKey(arrow.key, far ? Qt::ShiftModifier : Qt::NoModifier);
        return QStringLiteral("arrow %1%2").arg(arrow.name).arg(far ? " with Shift" : "");
    }
    const int key = roll == 11 ? Qt::Key_Return : Qt::Key_Escape;
    PressKey(key, Qt::NoModifier);
    return roll == 11 ? QStringLiteral("Return") : QStringLiteral("Escape");
}

QString Soak::ActOnTools()
{
    // Rolls 0–14 choose a tool, 15–54 drag, 55–64 click and 65–99 act on the selection.
    const int roll = Below(100);
    if (roll < 15)
        return ChooseTool();
    if (roll < 55)
        return DragWithTool();
    if (roll < 65) {
        // A click: the fill takes the region, the pen and the shapes a cell, the selection drops.
        const Qt::MouseButton button = Below(3) ? Qt::LeftButton : Qt::RightButton;
        const QPoint at = AnyCellPointer();
        SendPointer(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        SendPointer(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
        return QStringLiteral("click with %1 at %2,%3 (button %4)")
            .arg(EntryOf(zarnit_.Form1().Tools().Active()).caption)
            .arg(at.x())
            .arg(at.y())
            .arg(button);
    }
    return ActOnSelection();
}

QString Soak::Act()
{
    // Out of 1300: pointer moves take 400 and releases 150. Widths, heights, scrolling, options,
    // files and clipboard share the rest below 1000. History and files take 80, inserts 20, frames
    // 60 and tools 140.
    const int roll = Below(1300);
    if (roll >= 1160)
        return ActOnTools();
    if (roll >= 1100)
        return ActOnFrames();
    if (roll >= 1080)
        return ActOnInsertsAndViews();
    if (roll >= 1000)
        return ActOnHistoryOrFiles();
    if (roll < 400) {
        const Qt::MouseButtons held[] = {Qt::NoButton, Qt::LeftButton, Qt::RightButton,
                                         Qt::LeftButton | Qt::RightButton};
        const QPoint at = AnyPointer();
        const Qt::MouseButtons buttons = held[Below(4)];
        // Moves with none, one or both buttons held, with no press sent before.
        MoveOver(zarnit_.CanvasWidget(), at, buttons);
        return QStringLiteral("move %1,%2 holding %3").arg(at.x()).arg(at.y()).arg(buttons);
    }
    if (roll < 550) {
        const Qt::MouseButton released[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const QPoint at = AnyPointer();
        const Qt::MouseButton button = released[Below(3)];
        ReleaseOn(zarnit_.CanvasWidget(), at, button);
        return QStringLiteral("release %1 at %2,%3").arg(button).arg(at.x()).arg(at.y());
    }
    if (roll < 630) {
        // Sets a distance of 1 to 20, then clicks one of the eight SpeedButtons.
        distance_->setValue(1 + Below(20));
        const QString name = QStringLiteral("SpeedButton%1").arg(1 + Below(8));
        zarnit_.Find<QAbstractButton>(qPrintable(name))->click();
        return QStringLiteral("%1 by %2").arg(name).arg(distance_->value());
    }
    if (roll < 720) {
        // One step half the time, otherwise 1 to 60. No single action makes more than 60 width
        // steps, which the undo test counts on.
        const int steps = Below(2) ? 1 : 1 + Below(60);
        const int direction = Below(2) ? 1 : -1;
        for (int step = 0; step < steps; ++step)
            QTest::keyClick(width_, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        return QStringLiteral("width %1 steps %2").arg(steps).arg(direction > 0 ? "up" : "down");
    }
    if (roll < 730) {
        if (Below(3) == 0) {
            // As a user steps through the heights with the keys.
            QTest::keyClick(height_, Below(2) ? Qt::Key_Up : Qt::Key_Down);
            return QStringLiteral("height stepped to %1").arg(height_->currentText());
        }
        // Even widths from 2 to 1000.
        width_->setValue(2 * (1 + Below(500)));
        return QStringLiteral("width set to %1").arg(width_->value());
    }
    // With a disabled bar, rolls 730–809 fall through to the option boxes.
    if (roll < 810 && scrollBar_->isEnabled()) {
        const QAbstractSlider::SliderAction actions[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        if (Below(3) == 0)
            scrollBar_->setValue(Below(scrollBar_->maximum() + 1));
        else
            scrollBar_->triggerAction(actions[Below(6)]);
        return QStringLiteral("scroll to %1").arg(scrollBar_->value());
    }
    if (roll < 860) {
        QCheckBox *option = options_[static_cast<std::size_t>(Below(4))];
        option->click();
        return QStringLiteral("click %1").arg(option->objectName());
    }
    if (roll < 880) {
        const char *buttons[] = {"BitBtn2", "BitBtn3"};
        zarnit_.Find<QAbstractButton>(buttons[Below(2)])->click();
        return QStringLiteral("clear or invert by button");
    }
    if (roll < 900) {
        const int keys[] = {Qt::Key_N, Qt::Key_I};
        PressKey(keys[Below(2)], Qt::ControlModifier);
        return QStringLiteral("clear or invert by shortcut");
    }
    if (roll < 950) {
        QGuiApplication::clipboard()->setImage(RandomImage());
        if (Below(2))
            PressKey(Qt::Key_L, Qt::ControlModifier);
        else
            zarnit_.Find<QAbstractButton>("BitBtn1")->click();
        return QStringLiteral("import a random image");
    }
    if (roll < 990) {
        if (Below(2))
            PressKey(Qt::Key_S, Qt::ControlModifier);
        else
            zarnit_.Find<QAbstractButton>("BitBtn4")->click();
        return QStringLiteral("export");
    }
    if (roll < 994) {
        QGuiApplication::clipboard()->setText(QStringLiteral("kein Bild"));
        AnswerModal([this] { PressKey(Qt::Key_L, Qt::ControlModifier); }, QMessageBox::Ok);
        return QStringLiteral("import text");
    }
    if (roll < 997) {
        AnswerModal([this] { zarnit_.Form1().findChild<QAction *>(QStringLiteral("Info1"))->trigger(); },
                    QMessageBox::Ok);
        return QStringLiteral("info window");
    }
    // The exit question is answered only with "No" or "Cancel", never "Yes".
    const QMessageBox::StandardButton answer = Below(2) ? QMessageBox::No : QMessageBox::Cancel;
    AnswerModal([this] { PressKey(Qt::Key_F10, Qt::NoModifier); }, answer);
    return QStringLiteral("exit question answered %1").arg(answer == QMessageBox::No ? "Nein" : "Abbrechen");
}

QString Soak::Broken()
{
    // A failed recovery read-back is reported before any other check.
    if (!recoveryBroken_.isEmpty())
        return recoveryBroken_;
    const TBitImage &picture = zarnit_.Picture();
    const int width = picture.Width();
    const int height = picture.Height();
    // Each item of the height box carries its height as data.
    if (height_->currentData().toInt() != height)
        return QStringLiteral("height %1 but the height box shows %2")
            .arg(height)
            .arg(height_->currentText());
    if (width != width_->value())
        return QStringLiteral("width %1 but the width box shows %2").arg(width).arg(width_->value());
    // The last ColumnsInView - 1 columns can be scrolled into view.
    const int scrolledInView = GridGeometry::ColumnsInView - 1;
    if (scrollBar_->isEnabled() != (width > GridGeometry::ColumnsInView))
        return QStringLiteral("scroll bar enabled %1 at width %2").arg(scrollBar_->isEnabled()).arg(width);
    if (width > scrolledInView && scrollBar_->maximum() != width - scrolledInView)
        return QStringLiteral("scroll maximum %1 at width %2").arg(scrollBar_->maximum()).arg(width);
    if (!scrollBar_->isEnabled() && scrollBar_->value() != 0)
        return QStringLiteral("disabled scroll bar at %1").arg(scrollBar_->value());
    // Every cell holds 0 or 1, checked over all MaxHeight rows, below the picture's height as
    // well.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < TBitImage::MaxHeight; ++y)
            if (picture.GetPixel(x, y) > 1)
                return QStringLiteral("cell %1,%2 holds %3").arg(x).arg(y).arg(picture.GetPixel(x, y));

    if (!zarnit_.Form1().windowTitle().startsWith(QStringLiteral("Zarnit V0.3")))
        return QStringLiteral("the title reads %1").arg(zarnit_.Form1().windowTitle());
    // The output must equal a build from all frames made afresh, so no stale text survives an
    // action.
    if (zarnit_.MemoText() != zarnit_.ExpectedMemoText())
        return QStringLiteral("the output text is not a fresh build of every frame");
    const PictureDocument &document = zarnit_.Form1().Document();
    for (const Frame &frame : document.AllFrames())
        if (frame.picture.Width() != width || frame.picture.Height() != height)
            return QStringLiteral("a frame of %1 x %2 in a document of %3 x %4")
                .arg(frame.picture.Width())
                .arg(frame.picture.Height())
                .arg(width)
                .arg(height);
    // The label is shown only with more than one frame and counts from 1: the first of three
    // frames reads "Bild 1 von 3". A hidden label counts as empty.
    const QString label =
        document.FrameCount() > 1
            ? QStringLiteral("Bild %1 von %2").arg(document.CurrentFrame() + 1).arg(document.FrameCount())
            : QString();
    auto *shownLabel = zarnit_.Find<QLabel>("FrameLabel");
    if ((shownLabel->isVisible() ? shownLabel->text() : QString()) != label)
        return QStringLiteral("the frame label reads %1, not %2").arg(shownLabel->text(), label);

    // A drag in progress and a floating piece show over the picture before they are in it: the grid
    // shows the picture with the active tool's preview over it, and nothing of an earlier preview.
    ToolPreview preview;
    // The active tool adds the cells it shows before they are in the picture. previewed is built
    // only when there are such cells.
    zarnit_.Form1().Tools().AddPreview(preview);
    TBitImage previewed;
    if (!preview.cells.empty()) {
        previewed = picture;
        for (const CellValue &cell : preview.cells)
            previewed.SetPixel(cell.x, cell.y, cell.value);
    }
    const TBitImage &shownPicture = preview.cells.empty() ? picture : previewed;
    // With the onion skin, the frame before shows faintly through the shown one's clear cells.
    const int current = document.CurrentFrame();
    // There is an underlay only with the onion skin checked and a frame before the current one.
    const TBitImage *underlay = Item("Zwiebelhaut1")->isChecked() && current > 0
                                    ? &document.AllFrames()[static_cast<std::size_t>(current - 1)].picture
                                    : nullptr;
    const int first = FirstShownColumn();
    // From the first column shown up to and including first + ColumnsInView, bounded by the width.
    for (int c = first; c < width && c <= first + GridGeometry::ColumnsInView; ++c)
        for (int r = 0; r < TBitImage::MaxHeight; ++r) {
            // The colour is read at the cell's centre in the canvas image.
            const QRgb shown = zarnit_.Canvas().pixel(CellCentre(c, r, first));
            // Below a lower picture the grid's room shows no cell at all.
            if (r >= height) {
                if (shown == GridPainter::SetColour || shown == GridPainter::ClearColour)
                    return QStringLiteral("row %1 below a picture %2 high shows a cell").arg(r).arg(height);
                continue;
            }
            // A set cell wins. Next comes a cell set in the frame before; otherwise the cell is
            // clear.
            const QRgb expected = shownPicture.GetPixel(c, r)            ? GridPainter::SetColour
                                  : underlay && underlay->GetPixel(c, r) ? GridPainter::UnderlayColour
                                                                         : GridPainter::ClearColour;
            if (shown != expected)
                return QStringLiteral("cell %1,%2 shows the wrong colour").arg(c).arg(r);
        }
    return {};
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomUserActions();
    void undoingEverythingGivesTheStart();
};

void SoakTest::randomUserActions()
{
    const quint32 seed = TestSeed();
    // qEnvironmentVariableIntValue gives 0 for text that is not a number, which makes a run of no
    // actions.
    const int actions = qEnvironmentVariableIsSet("ZARNIT_SOAK_ACTIONS")
                            ? qEnvironmentVariableIntValue("ZARNIT_SOAK_ACTIONS")
                            : 100000;
    RunningZarnit zarnit;
    Soak soak(zarnit, seed);
    // Keeps the last ten descriptions for the failure message.
    QStringList recent;
    for (int action = 0; action < actions; ++action) {
        recent << soak.Act();
        if (recent.size() > 10)
            recent.removeFirst();
        // Now and then the whole history goes back and forth, hundreds of steps at once.
        const QString broken = action % 10000 == 9999 ? soak.RewindAndReplay() : soak.Broken();
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions: %4")
                                 .arg(seed)
                                 .arg(action)
                                 .arg(broken, recent.join(QStringLiteral("; ")))));
    }
    qInfo("%d actions with seed %u", actions, seed);
}

void SoakTest::undoingEverythingGivesTheStart()
{
    // Fewer steps than the history keeps, so that all of them can be undone: one action makes at
    // most 60 (a run of width steps), so the actions stop short of the limit.
    const quint32 seed = TestSeed();
    RunningZarnit zarnit;
    Soak soak(zarnit, seed);
    PictureDocument &document = zarnit.Form1().Document();
    // Stops after 600 actions, or once the history is within 60 steps of MostSteps.
    for (int action = 0; action < 600 && document.History().Count() < PictureDocument::MostSteps - 60;
         ++action)
        soak.Act();
    // Called before the steps are counted, since the last action may have left a drag held.
    document.FinishStroke();
    // A piece still floating goes down as a step of its own at the first undo: put it down first.
    document.ReadyForChange();
    // Index is the number of steps that can be undone. UndoEverything must undo exactly that many.
    const int steps = document.History().Index();
    const int undone = soak.UndoEverything();
    const QString context = QStringLiteral("seed %1, %2 of %3 steps undone").arg(seed).arg(undone).arg(steps);
    QVERIFY2(undone == steps, qPrintable(context));
    QVERIFY2(soak.Broken().isEmpty(), qPrintable(context + QStringLiteral(": ") + soak.Broken()));
    // After undoing everything, the picture must match an empty default TBitImage again.
    QVERIFY2(PackedColumns(TBitImage()).Holds(zarnit.Picture()), qPrintable(context));
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
