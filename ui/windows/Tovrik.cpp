// The main window: controls, menu, grid painting, mouse editing and the picture commands.
#include "windows/Tovrik.h"

#include "generated/ZarnitVersion.h"
#include "io/DataLinesClipboard.h"
#include "io/OutputSettings.h"
#include "io/RecoveryFiles.h"
#include "widgets/CaptionFit.h"
#include "widgets/ClientCanvas.h"
#include "widgets/DeferredIcon.h"
#include "widgets/FirstEvent.h"
#include "widgets/FrameStrip.h"
#include "widgets/Glyphs.h"
#include "widgets/GridGeometry.h"
#include "widgets/NamedControl.h"
#include "widgets/StepOnlySpinBox.h"
#include "windows/DisplaySetupDialog.h"
#include "windows/DurationDialog.h"
#include "windows/FrameStripWindow.h"
#include "windows/LedPreview.h"
#include "windows/TextInsertDialog.h"
#include "windows/UndoItems.h"
#include "windows/WindowFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>

#include <array>

namespace {

constexpr QSize ClientSize(713, 574);
using GridGeometry::ColumnsInView;

// The red arrow turned clockwise from pointing up (straight arrows) or up-right (diagonal ones);
// quarter turns keep the glyph's size.
QIcon ArrowGlyph(int degrees)
{
    return DeferredIcon(
        [degrees] {
            const bool diagonal = degrees % 90 != 0;
            const QPixmap arrow = Glyph(diagonal ? "arrow-up-right" : "arrow-up").pixmap(QSize(16, 16));
            return QIcon(arrow.transformed(QTransform().rotate(diagonal ? degrees - 45 : degrees)));
        },
        true);
}

template <class Control, class... Arguments>
Control *Place(QWidget *parent, const char *name, const QRect &geometry, Arguments &&...arguments)
{
    auto *control = Named<Control>(name, std::forward<Arguments>(arguments)..., parent);
    control->setGeometry(geometry);
    return control;
}

} // namespace

// The document starts with the boxes a display needs, when the display set-up was asked to keep them:
// a new document's options, no change that the recovery journal would keep.
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), document_(LoadStartOptions().value_or(DataOptions{})),
      recovery_(document_, RecoveryFolder()), files_(document_, this), clipboard_(document_, *this, Form2)
{
    setObjectName(QStringLiteral("Form1"));
    // The frame's icon goes to the window system as the window is made, so it is read at once.
    setWindowIcon(QIcon(QStringLiteral(":/icons/zarnit.svg")));
    SetFixedFrame(this, true);
    setAcceptDrops(true);

    canvas_ = new ClientCanvas(ClientSize, palette().color(QPalette::Window), this);
    canvas_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(canvas_);
    connect(canvas_, &ClientCanvas::PaintNeeded, this, &TForm1::FormPaint);
    connect(canvas_, &ClientCanvas::MouseMoved, this, &TForm1::FormMouseMove);
    connect(canvas_, &ClientCanvas::MouseReleased, this, &TForm1::FormMouseUp);
    connect(canvas_, &ClientCanvas::PointerLeft, &placeGuide_, &CellPlaceGuide::ForgetHover);

    CreateControls();
    FitCaptions(canvas_);
    CreateMenu();
    FormCreate();
    ShowTitle();
    ShowFrameState();
    // The window takes exactly the menu bar and the client area, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(253, 134);
    // The output window opens as soon as this window is on the screen, its frame and so the place
    // beside it known, rather than at its first activation: the window manager then takes both
    // windows almost at once. Activation still refreshes the text and reopens a closed window.
    CallAtFirstEvent(this, QEvent::Show,
                     [this] { CallAtFirstEvent(windowHandle(), QEvent::Expose, [this] { UpdateData(); }); });
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate()
{
    connect(&document_, &PictureDocument::CellsChanged, this, &TForm1::PictureChanged);
    connect(&document_, &PictureDocument::WidthChanged, this, &TForm1::WholeDocumentChanged);
    connect(&document_, &PictureDocument::FramesChanged, this, &TForm1::WholeDocumentChanged);
    connect(&document_, &PictureDocument::CurrentFrameChanged, this, &TForm1::CurrentFrameChanged);
    connect(&document_, &PictureDocument::OptionsChanged, this, &TForm1::OptionsChanged);
    connect(&document_, &PictureDocument::FileStateChanged, this, &TForm1::ShowTitle);
    connect(&files_, &FileActions::Notice, noticePanel_, &QLabel::setText);
    // One notice while the recovery file cannot be written, gone with the next write that works.
    connect(&recovery_, &RecoveryJournal::Failed, this, [this](const QString &notice) {
        recoveryNotice_ = notice;
        noticePanel_->setText(notice);
    });
    connect(&recovery_, &RecoveryJournal::Recovered, this, [this] {
        if (noticePanel_->text() == recoveryNotice_)
            noticePanel_->clear();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!CommitSessionData(manager.allowsInteraction()))
            manager.cancel();
        manager.release();
    });
    connect(&placeGuide_, &CellPlaceGuide::PlaceChanged, placePanel_, &QLabel::setText);
    connect(&placeGuide_, &CellPlaceGuide::LineChanged, &Form4, &TForm4::MarkLine);
    connect(&Form4, &TForm4::LineClicked, this, &TForm1::MarkColumnOfLine);
    connect(&Form4, &TForm4::OutputChanged, this, qOverload<>(&TForm1::UpdateData));
    ShowOptions();
}

void TForm1::FormDestroy()
{
    // The document and the output window go after this window's own part is gone, as members:
    // nothing they say may reach it then. What the other members say reaches only each other and
    // this window's children, which outlive them.
    for (const QObject *member : std::initializer_list<const QObject *>{&document_, &Form4})
        disconnect(member, nullptr, this, nullptr);
}

void TForm1::SetLiteralRefresh(bool literal)
{
    gridPainter_.SetPaintEverything(literal);
    Form4.SetWholeReplace(literal);
}

void TForm1::CreateControls()
{
    ScrollBar1 = Place<QScrollBar>(canvas_, "ScrollBar1", {8, 360, 697, 17}, Qt::Horizontal);
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setSingleStep(2);
    ScrollBar1->setPageStep(8);
    ScrollBar1->setEnabled(false);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);

    BitBtn2 = Place<QPushButton>(canvas_, "BitBtn2", {32, 392, 105, 25}, Glyph("page-blank"), "Löschen");
    BitBtn3 = Place<QPushButton>(canvas_, "BitBtn3", {32, 424, 105, 25}, Glyph("picture-bw"), "Invertieren");
    BitBtn1 =
        Place<QPushButton>(canvas_, "BitBtn1", {32, 464, 105, 25}, Glyph("clipboard-in"), "aus ClipBoard");
    BitBtn4 =
        Place<QPushButton>(canvas_, "BitBtn4", {32, 496, 105, 25}, Glyph("clipboard-out"), "nach ClipBoard");
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);

    Panel1 = Place<QFrame>(canvas_, "Panel1", {176, 392, 129, 129});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CreateShiftPad();

    CheckBox1 = Place<QCheckBox>(canvas_, "CheckBox1", {336, 392, 97, 17}, "Spiegeln");
    CheckBox2 = Place<QCheckBox>(canvas_, "CheckBox2", {336, 416, 297, 17},
                                 "Komplette Nullbytes am Anfang und Ende kürzen");
    CheckBox3 = Place<QCheckBox>(canvas_, "CheckBox3", {336, 440, 121, 17}, "Bytes intern spiegeln");
    CheckBox4 = Place<QCheckBox>(canvas_, "CheckBox4", {336, 464, 161, 17}, "Spaltenreihenfolge invertieren");
    for (QCheckBox *option : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(option, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);

    Label1 = Place<QLabel>(canvas_, "Label1", {336, 496, 30, 13}, "Breite:");
    SpinEdit1 =
        Place<StepOnlySpinBox>(canvas_, "SpinEdit1", {376, 492, 57, 22}, 2, TBitImage::MaxWidth, 2, 32);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm1::SpinEdit1Change);
    // Right of the width box, where no control stands: which frame the grid shows, with several.
    frameLabel_ = Place<QLabel>(canvas_, "FrameLabel", {448, 496, 160, 13});
    frameLabel_->hide();

    StatusBar1 = Place<QStatusBar>(canvas_, "StatusBar1", {0, 555, 713, 19});
    StatusBar1->setSizeGripEnabled(false);
    positionPanel_ = new QLabel(StatusBar1);
    positionPanel_->setObjectName(QStringLiteral("StatusPanel0"));
    positionPanel_->setFixedWidth(100);
    auto *secondPanel = new QLabel(StatusBar1);
    secondPanel->setObjectName(QStringLiteral("StatusPanel1"));
    secondPanel->setFixedWidth(50);
    // Right of the two panels: where the cell under the pointer is written, then remarks such as
    // columns left out of a wide image.
    placePanel_ = new QLabel(StatusBar1);
    placePanel_->setObjectName(QStringLiteral("StatusPanel2"));
    placePanel_->setFixedWidth(170);
    noticePanel_ = new QLabel(StatusBar1);
    noticePanel_->setObjectName(QStringLiteral("NoticePanel"));
    StatusBar1->addWidget(positionPanel_);
    StatusBar1->addWidget(secondPanel);
    StatusBar1->addWidget(placePanel_);
    StatusBar1->addWidget(noticePanel_, 1);

    const std::array<QWidget *, 11> tabOrder = {SpinEdit2, CheckBox1,  CheckBox2, BitBtn1,
                                                BitBtn2,   BitBtn3,    BitBtn4,   CheckBox3,
                                                CheckBox4, ScrollBar1, SpinEdit1};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TForm1::CreateShiftPad()
{
    const struct {
        const char *name;
        QPoint position;
        int degrees;
        void (TForm1::*click)();
    } pad[] = {
        {"SpeedButton5", {8, 8}, -45, &TForm1::SpeedButton5Click},
        {"SpeedButton1", {48, 8}, 0, &TForm1::SpeedButton1Click},
        {"SpeedButton6", {88, 8}, 45, &TForm1::SpeedButton6Click},
        {"SpeedButton2", {8, 48}, -90, &TForm1::SpeedButton2Click},
        {"SpeedButton4", {88, 48}, 90, &TForm1::SpeedButton4Click},
        {"SpeedButton8", {8, 88}, -135, &TForm1::SpeedButton8Click},
        {"SpeedButton3", {48, 88}, 180, &TForm1::SpeedButton3Click},
        {"SpeedButton7", {88, 88}, 135, &TForm1::SpeedButton7Click},
    };
    for (const auto &button : pad) {
        auto *speedButton = Place<QToolButton>(Panel1, button.name, QRect(button.position, QSize(32, 32)));
        speedButton->setIcon(ArrowGlyph(button.degrees));
        speedButton->setAutoRaise(false);
        speedButton->setFocusPolicy(Qt::NoFocus);
        connect(speedButton, &QToolButton::clicked, this, button.click);
    }
    SpinEdit2 = Place<StepOnlySpinBox>(Panel1, "SpinEdit2", {48, 52, 33, 22}, 1, 20, 1, 1);
}

void TForm1::CreateMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    CreateFileMenu();
    CreateEditMenu();
    CreatePictureMenu();
    CreateSequenceMenu();
    CreateViewMenu();
    QAction *Info1 = menuBar()->addAction(QStringLiteral("&Info"), this, &TForm1::Info1Click);
    Info1->setObjectName(QStringLiteral("Info1"));
}

namespace {

// An item put into the menu, its shortcuts also registered on the window so that they work
// whenever it is active.
QAction *PutItem(QMenu *menu, TForm1 *window, const char *name, QAction *item,
                 const QList<QKeySequence> &shortcuts)
{
    menu->addAction(item);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcuts(shortcuts);
    window->addAction(item);
    return item;
}

// A new item of the menu that calls the slot.
template <class Slot>
QAction *AddItem(QMenu *menu, TForm1 *window, const char *name, const QString &caption,
                 const QList<QKeySequence> &shortcuts, const QIcon &image, Slot click)
{
    QAction *item = PutItem(menu, window, name, new QAction(image, caption, menu), shortcuts);
    QObject::connect(item, &QAction::triggered, window, click);
    return item;
}

} // namespace

void TForm1::CreateFileMenu()
{
    QMenu *Datei1 = menuBar()->addMenu(QStringLiteral("&Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    AddItem(Datei1, this, "Oeffnen1", QStringLiteral("Öffnen…"), {QKeySequence(Qt::CTRL | Qt::Key_O)}, {},
            [this] { files_.OpenWithDialog(); });
    AddItem(Datei1, this, "BildImportieren1", QStringLiteral("Bild importieren…"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, {}, [this] { files_.ImportWithDialog(); });
    AddItem(Datei1, this, "Speichern1", QStringLiteral("Speichern"), {}, {}, [this] { files_.Save(); });
    AddItem(Datei1, this, "SpeichernUnter1", QStringLiteral("Speichern unter…"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, {}, [this] { files_.SaveAsWithDialog(); });
    AddItem(Datei1, this, "Exportieren1", QStringLiteral("Exportieren…"),
            {QKeySequence(Qt::CTRL | Qt::Key_E)}, {}, [this] { files_.ExportWithDialog(Form4.Output()); });
}

void TForm1::CreateEditMenu()
{
    // "&Bild" already answers to B.
    QMenu *Bearbeiten1 = menuBar()->addMenu(QStringLiteral("B&earbeiten"));
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    // The history names the steps in the captions and disables an item with nothing to do.
    const UndoItems history = MakeUndoItems(document_.History(), Bearbeiten1);
    PutItem(Bearbeiten1, this, "Rueckgaengig1", history.undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    PutItem(Bearbeiten1, this, "Wiederherstellen1", history.redo,
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Bearbeiten1->addSeparator();
    AddItem(Bearbeiten1, this, "DataZeilenEinfuegen1", QStringLiteral("Data-Zeilen einfügen"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, {}, [this] { clipboard_.PasteDataLines(); });
    AddItem(Bearbeiten1, this, "DataZeilenKopieren1", QStringLiteral("Data-Zeilen kopieren"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, {},
            [this] { CopyDataLines(Form4.ShownText()); });
}

void TForm1::CreatePictureMenu()
{
    // Images by their index: 0 exit, 1 new picture, 2 take from clipboard, 3 copy to clipboard, 4 invert.
    const std::array<QIcon, 5> ImageList1 = {Glyph("exit"), Glyph("page-blank"), Glyph("clipboard-in"),
                                             Glyph("clipboard-out"), Glyph("picture-bw")};
    QMenu *Bild1 = menuBar()->addMenu(QStringLiteral("&Bild"));
    Bild1->setObjectName(QStringLiteral("Bild1"));
    const auto addItem = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                             int image, void (TForm1::*click)()) {
        AddItem(Bild1, this, name, caption, {shortcut}, ImageList1[static_cast<std::size_t>(image)], click);
    };
    addItem("Neu1", QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), 1, &TForm1::BitBtn2Click);
    addItem("Invertieren1", QStringLiteral("Invertieren"), QKeySequence(Qt::CTRL | Qt::Key_I), 4,
            &TForm1::BitBtn3Click);
    AddItem(Bild1, this, "TextEinfuegen1", QStringLiteral("Text einfügen…"),
            {QKeySequence(Qt::CTRL | Qt::Key_T)}, {}, &TForm1::TextEinfuegen1Click);
    Bild1->addSeparator()->setObjectName(QStringLiteral("N2"));
    addItem("AusZwischenablageholen1", QStringLiteral("Aus &Zwischenablage holen"),
            QKeySequence(Qt::CTRL | Qt::Key_L), 2, &TForm1::Button1Click);
    addItem("NachZwischenablagekopieren1", QStringLiteral("In Z&wischenablage kopieren"),
            QKeySequence(Qt::CTRL | Qt::Key_S), 3, &TForm1::BitBtn4Click);
    Bild1->addSeparator()->setObjectName(QStringLiteral("N1"));
    addItem("Beenden1", QStringLiteral("&Beenden"), QKeySequence(Qt::Key_F10), 0, &TForm1::Beenden1Click);
}

void TForm1::CreateSequenceMenu()
{
    // "&Bild" and "B&earbeiten" answer to B and E already.
    QMenu *Bildfolge1 = menuBar()->addMenu(QStringLiteral("Bild&folge"));
    Bildfolge1->setObjectName(QStringLiteral("Bildfolge1"));
    const auto addItem = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                             auto action) {
        return AddItem(Bildfolge1, this, name, caption,
                       shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut}, {},
                       action);
    };
    newFrameItem_ =
        addItem("NeuesBild1", QStringLiteral("Neues Bild"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
                [this] { document_.InsertEmptyFrame(); });
    duplicateItem_ = addItem("BildDuplizieren1", QStringLiteral("Bild duplizieren"),
                             QKeySequence(Qt::CTRL | Qt::Key_D), [this] { document_.DuplicateFrame(); });
    removeItem_ =
        addItem("BildEntfernen1", QStringLiteral("Bild entfernen"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), [this] { document_.RemoveFrame(); });
    Bildfolge1->addSeparator();
    nextItem_ =
        addItem("NaechstesBild1", QStringLiteral("Nächstes Bild"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                [this] { document_.GoToFrame(document_.CurrentFrame() + 1); });
    previousItem_ =
        addItem("VorherigesBild1", QStringLiteral("Vorheriges Bild"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                [this] { document_.GoToFrame(document_.CurrentFrame() - 1); });
    forwardItem_ = addItem("BildNachVorn1", QStringLiteral("Bild nach vorn"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), [this] {
                               document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() - 1);
                           });
    backwardItem_ = addItem("BildNachHinten1", QStringLiteral("Bild nach hinten"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), [this] {
                                document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() + 1);
                            });
    Bildfolge1->addSeparator();
    addItem("Dauer1", QStringLiteral("Dauer…"), QKeySequence(), [this] { AskForDuration(); });
}

void TForm1::CreateViewMenu()
{
    QMenu *Ansicht1 = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    AddItem(Ansicht1, this, "LedVorschau1", QStringLiteral("LED-Vorschau"), {QKeySequence(Qt::Key_F5)}, {},
            &TForm1::LedVorschau1Click);
    stripItem_ = AddItem(Ansicht1, this, "Bildleiste1", QStringLiteral("Bildleiste"), {}, {},
                         [this](bool shown) { ShowFrameStrip(shown); });
    stripItem_->setCheckable(true);
    onionItem_ = AddItem(Ansicht1, this, "Zwiebelhaut1", QStringLiteral("Zwiebelhaut"), {}, {},
                         [this] { DrawGrid(); });
    onionItem_->setCheckable(true);
    AddItem(Ansicht1, this, "AnzeigeEinrichten1", QStringLiteral("Anzeige einrichten…"), {}, {},
            [this] { SetUpDisplay(); });
}

void TForm1::SetUpDisplay()
{
    DisplaySetupDialog dialog(
        document_.Options(), Form4.Output(),
        [this](const std::string &text) {
            files_.ExportTextWithDialog(text, Form4.Output(), QStringLiteral("testmuster"));
        },
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DataOptions before = document_.Options();
    document_.SetOptions(dialog.FoundOptions());
    if (dialog.KeepAsDefault())
        SaveStartOptions(document_.Options());
    const QString changed = ChangedBoxes(before, document_.Options());
    noticePanel_->setText(changed.isEmpty() ? QStringLiteral("Anzeige eingerichtet: nichts geändert.")
                                            : QStringLiteral("Anzeige eingerichtet: %1.").arg(changed));
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A drawing not yet saved, opened or exported is not closed away without asking.
    document_.FinishStroke();
    const SessionEnd::Decision session = sessionEnd_.ForCloseNow();
    if (session == SessionEnd::Decision::Unattended) {
        QMainWindow::closeEvent(event);
        return;
    }
    if (!exitConfirmed_ && session != SessionEnd::Decision::Confirmed && document_.HasUnkeptChanges() &&
        !ExitConfirmed()) {
        event->ignore();
        return;
    }
    // A normal end: nothing is left to recover.
    recovery_.Finish();
    QMainWindow::closeEvent(event);
}

bool TForm1::CommitSessionData(bool mayAsk)
{
    document_.FinishStroke();
    recovery_.WriteNow();
    sessionEnd_.Decide(SessionEnd::Decision::None);
    if (!document_.HasUnkeptChanges())
        return true;
    if (!mayAsk) {
        sessionEnd_.Decide(SessionEnd::Decision::Unattended);
        return true;
    }
    if (!ExitConfirmed())
        return false;
    sessionEnd_.Decide(SessionEnd::Decision::Confirmed);
    return true;
}

void TForm1::ShowNotice(const QString &notice) { noticePanel_->setText(notice); }

void TForm1::AddNotice(const QString &notice)
{
    const QString shown = noticePanel_->text();
    ShowNotice(shown.isEmpty() ? notice : shown + QLatin1Char(' ') + notice);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (FileActions::CanOpenDropped(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    files_.OpenDropped(event->mimeData(), event->modifiers());
    event->acceptProposedAction();
}

void TForm1::FormActivate() { UpdateData(); }

void TForm1::UpdateData()
{
    ShowData([this] { Form4.ShowText(document_.AllFrames(), document_.Options()); });
}

void TForm1::UpdateData(int frame, int first, int last)
{
    ShowData([=] { Form4.ShowColumns(document_.AllFrames(), document_.Options(), frame, first, last); });
}

void TForm1::ShowData(const std::function<void()> &writeText)
{
    writeText();
    // Options and changes move where the hovered cell is written.
    RefreshCellPlace();
    // A visible output window stays where it is, wherever the user put it.
    if (!Form4.isVisible()) {
        const QRect frame = frameGeometry();
        Form4.move(frame.left() + frame.width() + 10, frame.top());
        Form4.show();
    }
    emit DataUpdated();
}

void TForm1::RefreshCellPlace()
{
    placeGuide_.Refresh(Form4.Columns(), Form4.Shape().FirstDataLineOfFrame(document_.CurrentFrame()),
                        document_.Options());
}

int TForm1::FirstVisibleColumn() const { return ScrollBar1->isEnabled() ? ScrollBar1->value() : 0; }

void TForm1::DrawGrid()
{
    const int first = FirstVisibleColumn();
    // The onion skin: the frame before, faint under the shown one.
    const int current = document_.CurrentFrame();
    const TBitImage *underlay = onionItem_->isChecked() && current > 0
                                    ? &document_.AllFrames()[static_cast<std::size_t>(current - 1)].picture
                                    : nullptr;
    canvas_->ShowImage(gridPainter_.Paint(canvas_->Image(), Picture(), underlay, first,
                                          palette().color(QPalette::Window), font()));
    // The frame of a marked column follows the view; it is drawn over the grid, not into it.
    canvas_->SetColumnMark(placeGuide_.ColumnMarkArea(first));
}

void TForm1::MarkColumnOfLine(int line)
{
    const LinePlace place =
        PlaceOfLine(Form4.Shape(), Form4.Columns(), line, document_.Options().columnOrder);
    if (place.frame < 0)
        return;
    // A line of another frame's block shows that frame.
    document_.GoToFrame(place.frame);
    placeGuide_.MarkColumn(place.column);
    // A column out of view is brought into the middle of it; the scroll repaints the grid.
    const int first = FirstVisibleColumn();
    if (ScrollBar1->isEnabled() && (place.column < first || place.column >= first + ColumnsInView - 1))
        ScrollBar1->setValue(place.column - (ColumnsInView - 1) / 2);
    DrawGrid();
}

void TForm1::ClearColumnMark()
{
    placeGuide_.ClearColumnMark();
    canvas_->SetColumnMark({});
}

void TForm1::FormPaint() { DrawGrid(); }

void TForm1::PictureChanged(int frame, int first, int last)
{
    ClearColumnMark();
    DrawGrid();
    UpdateData(frame, first, last);
    ShowTitle();
    // The onion skin of the next frame shows this one.
    RefreshStrip(frame);
}

void TForm1::WholeDocumentChanged()
{
    ClearColumnMark();
    FollowWidth();
    DrawGrid();
    UpdateData();
    ShowTitle();
    ShowFrameState();
    RefreshStrip(-1);
}

void TForm1::CurrentFrameChanged()
{
    ClearColumnMark();
    DrawGrid();
    RefreshCellPlace();
    ShowFrameState();
}

void TForm1::ShowFrameState()
{
    if (frameStrip_) {
        frameStrip_->Strip().SetCurrent(document_.CurrentFrame());
        frameStrip_->ShowFrame(document_.CurrentFrame());
    }
    const int count = document_.FrameCount();
    const int current = document_.CurrentFrame();
    frameLabel_->setVisible(count > 1);
    frameLabel_->setText(QStringLiteral("Bild %1 von %2").arg(current + 1).arg(count));
    newFrameItem_->setEnabled(document_.CanInsertFrame());
    duplicateItem_->setEnabled(document_.CanInsertFrame());
    removeItem_->setEnabled(document_.CanRemoveFrame());
    nextItem_->setEnabled(current < count - 1);
    backwardItem_->setEnabled(current < count - 1);
    previousItem_->setEnabled(current > 0);
    forwardItem_->setEnabled(current > 0);
}

void TForm1::FollowWidth()
{
    const int width = Picture().Width();
    {
        // The box shows the width; it is the picture that changed, not the box.
        const QSignalBlocker quiet(SpinEdit1);
        SpinEdit1->setValue(width);
    }
    // Lowering the maximum below the position moves the position, which repaints by itself. The
    // last ColumnsInView - 1 columns can be brought into view; the bar is needed only when more
    // columns than fit are there.
    if (width > ColumnsInView - 1)
        ScrollBar1->setMaximum(width - (ColumnsInView - 1));
    ScrollBar1->setEnabled(width > ColumnsInView);
    if (!ScrollBar1->isEnabled())
        ScrollBar1->setValue(0);
}

void TForm1::OptionsChanged()
{
    ShowOptions();
    UpdateData();
}

void TForm1::ShowOptions()
{
    for (auto [box, checked] :
         {std::pair{CheckBox1, document_.Options().mirror}, std::pair{CheckBox2, document_.Options().trim},
          std::pair{CheckBox3, document_.Options().mirrorBits},
          std::pair{CheckBox4, document_.Options().columnOrder}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(checked);
    }
}

void TForm1::ShowTitle()
{
    // "Zarnit V0.3", or with a file "Zarnit V0.3 - name.png", with "*" after the name while the
    // picture differs from it.
    QString title = QString::fromLatin1(VersionedTitle);
    const QString path = document_.FilePath();
    if (!path.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(path).fileName() +
                 (document_.IsModified() ? QStringLiteral("*") : QString());
    setWindowTitle(title);
}

void TForm1::FormMouseMove(Qt::MouseButtons buttons, QPoint position)
{
    const bool left = buttons.testFlag(Qt::LeftButton);
    const bool right = buttons.testFlag(Qt::RightButton);
    GridMouse(position.x(), position.y(), left && !right, right && !left);
}

void TForm1::FormMouseUp(Qt::MouseButton button, QPoint position)
{
    GridMouse(position.x(), position.y(), button == Qt::LeftButton, button == Qt::RightButton);
    // The stroke's one step began with its first cell; the release closes it.
    document_.FinishStroke();
}

void TForm1::GridMouse(int x, int y, bool draw, bool erase)
{
    // Only columns on screen are reached: the strip of row numbers left of the grid and whatever
    // lies right of the last column shown address none.
    const int viewColumn = GridGeometry::ViewColumnAt(x);
    const int column = FirstVisibleColumn() + viewColumn;
    const int row = GridGeometry::RowAt(y);
    if (viewColumn < 0 || viewColumn >= ColumnsInView || column > Picture().Width() - 1 || row < 0 ||
        row > TBitImage::Height - 1) {
        placeGuide_.ForgetHover();
        return;
    }
    positionPanel_->setText(QStringLiteral("(%1|%2)").arg(column).arg(row));
    const bool entered = placeGuide_.Enter(QPoint(column, row));
    ClearColumnMark();
    // A changed cell has the grid, the text and its place refreshed by the document's announcement.
    bool changed = false;
    if (draw)
        changed = document_.DrawCell(column, row, 1);
    if (erase)
        changed = document_.DrawCell(column, row, 0);
    if (changed)
        return;
    if (entered)
        RefreshCellPlace();
    DrawGrid();
}

void TForm1::CheckBox1Click() { TakeOptionsFromBoxes(); }

void TForm1::TakeOptionsFromBoxes()
{
    document_.SetOptions(
        {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(), CheckBox4->isChecked()});
}

// Each command is one undo step on the document, which then has the grid and the text refreshed.
void TForm1::BitBtn2Click() { document_.Clear(); }

void TForm1::BitBtn3Click() { document_.Invert(); }

void TForm1::SpeedButton1Click() { ShiftContent(ShiftDirection::Up); }
void TForm1::SpeedButton2Click() { ShiftContent(ShiftDirection::Left); }
void TForm1::SpeedButton3Click() { ShiftContent(ShiftDirection::Down); }
void TForm1::SpeedButton4Click() { ShiftContent(ShiftDirection::Right); }
void TForm1::SpeedButton5Click() { ShiftContent(ShiftDirection::UpLeft); }
void TForm1::SpeedButton6Click() { ShiftContent(ShiftDirection::UpRight); }
void TForm1::SpeedButton7Click() { ShiftContent(ShiftDirection::DownRight); }
void TForm1::SpeedButton8Click() { ShiftContent(ShiftDirection::DownLeft); }

namespace {

// Where each cell takes its content from, per step of distance: moving the content up or left
// reads the cells below or to the right.
QPoint SourceOffset(ShiftDirection direction)
{
    switch (direction) {
    case ShiftDirection::Up:
        return {0, 1};
    case ShiftDirection::Left:
        return {1, 0};
    case ShiftDirection::Down:
        return {0, -1};
    case ShiftDirection::Right:
        return {-1, 0};
    case ShiftDirection::UpLeft:
        return {1, 1};
    case ShiftDirection::UpRight:
        return {-1, 1};
    case ShiftDirection::DownRight:
        return {-1, -1};
    case ShiftDirection::DownLeft:
        return {1, -1};
    }
    return {};
}

} // namespace

void TForm1::ShiftContent(ShiftDirection direction)
{
    // The content moves the way the arrow points, by the distance in SpinEdit2.
    const QPoint offset = SourceOffset(direction) * SpinEdit2->value();
    ShiftImage(offset.x(), offset.y());
}

void TForm1::ShiftImage(int dx, int dy) { document_.Shift(dx, dy); }

// The scroll bar follows the new width with the step's refresh.
void TForm1::SpinEdit1Change(int value) { document_.SetWidth(value); }

void TForm1::ScrollBar1Change()
{
    DrawGrid();
    // A standing LED panel starts at the grid's first visible column.
    if (ledPreview_)
        ledPreview_->SetFirstColumn(FirstVisibleColumn());
}

void TForm1::Beenden1Click() { ExitWithConfirmation(); }

void TForm1::ExitWithConfirmation()
{
    if (ExitConfirmed()) {
        exitConfirmed_ = true;
        close();
    }
}

bool TForm1::ExitConfirmed()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Bestätigung"),
                         QStringLiteral("Wollen Sie wirklich beenden?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("ExitQuestion"));
    question.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    question.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    return question.exec() == QMessageBox::Yes;
}

void TForm1::Info1Click() { ShowInfo(); }

void TForm1::ShowInfo()
{
    CentreOn(&Form3, this);
    Form3.exec();
}

void TForm1::Button1Click() { clipboard_.TakePicture(); }

void TForm1::BitBtn4Click() { clipboard_.CopyPicture(); }

void TForm1::TextEinfuegen1Click() { InsertText(); }

void TForm1::InsertText()
{
    TextInsertDialog dialog(Picture(), FirstVisibleColumn(), this);
    if (dialog.exec() == QDialog::Accepted)
        document_.Replace(dialog.Result(), QStringLiteral("Text einfügen"));
}

void TForm1::LedVorschau1Click() { ShowLedPreview(); }

LedPreview &TForm1::LedPreviewWindow()
{
    if (!ledPreview_) {
        ledPreview_ = std::make_unique<LedPreview>(document_);
        ledPreview_->SetFirstColumn(FirstVisibleColumn());
    }
    return *ledPreview_;
}

void TForm1::ShowLedPreview()
{
    LedPreview &preview = LedPreviewWindow();
    preview.show();
    preview.raise();
}

FrameStripWindow &TForm1::FrameStrip()
{
    if (!frameStrip_) {
        frameStrip_ = std::make_unique<FrameStripWindow>(document_.AllFrames());
        ::FrameStrip &strip = frameStrip_->Strip();
        strip.SetCurrent(document_.CurrentFrame());
        connect(&strip, &::FrameStrip::FrameClicked, &document_, &PictureDocument::GoToFrame);
        connect(&strip, &::FrameStrip::FrameDragged, &document_, &PictureDocument::MoveFrame);
        connect(frameStrip_.get(), &FrameStripWindow::Hidden, stripItem_,
                [this] { stripItem_->setChecked(false); });
    }
    return *frameStrip_;
}

void TForm1::ShowFrameStrip(bool shown)
{
    if (!shown) {
        if (frameStrip_)
            frameStrip_->hide();
        return;
    }
    FrameStripWindow &strip = FrameStrip();
    strip.Strip().FramesChanged();
    strip.show();
    strip.raise();
    strip.ShowFrame(document_.CurrentFrame());
}

void TForm1::RefreshStrip(int frame)
{
    if (!frameStrip_)
        return;
    if (frame < 0)
        frameStrip_->Strip().FramesChanged();
    else
        frameStrip_->Strip().FrameChanged(frame);
}

void TForm1::AskForDuration()
{
    const Frame &shown = document_.AllFrames()[static_cast<std::size_t>(document_.CurrentFrame())];
    DurationDialog dialog(shown.duration, this);
    if (dialog.exec() == QDialog::Accepted)
        document_.SetDuration(dialog.Duration(), dialog.ForAllFrames());
}
