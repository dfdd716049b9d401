// The main window's menus and tool bar: each item wired to the document, a tool or the class that
// does the work.
#include "windows/Tovrik.h"

#include "tools/ToolBox.h"
#include "tools/ToolIcons.h"
#include "widgets/Glyphs.h"
#include "widgets/GridView.h"
#include "windows/DisplaySketchDialog.h"
#include "windows/LiveView.h"
#include "windows/UndoItems.h"

#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

#include <array>

void TForm1::CreateMenu()
{
    // The menus stand in the bar in the order they are made here, with "Info" as a plain item at
    // the end.
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    CreateFileMenu();
    CreateEditMenu();
    CreatePictureMenu();
    CreateSequenceMenu();
    CreateToolMenu();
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
    // The menu is the item's parent and owns it.
    QAction *item = PutItem(menu, window, name, new QAction(image, caption, menu), shortcuts);
    // The window is the connection's context, so the connection ends with the window; the slot may
    // be a member function or a lambda.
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
    // "Speichern" has no shortcut: Ctrl+S belongs to "In Zwischenablage kopieren" in the "Bild"
    // menu.
    AddItem(Datei1, this, "Speichern1", QStringLiteral("Speichern"), {}, {}, [this] {
        // A floating piece goes down first, so that what is saved is what the grid shows.
        tools_->PutDown();
        files_.Save();
    });
    AddItem(Datei1, this, "SpeichernUnter1", QStringLiteral("Speichern unter…"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, {}, [this] {
                tools_->PutDown();
                files_.SaveAsWithDialog();
            });
    AddItem(Datei1, this, "Exportieren1", QStringLiteral("Exportieren…"),
            {QKeySequence(Qt::CTRL | Qt::Key_E)}, {}, [this] {
                tools_->PutDown();
                files_.ExportWithDialog(Form4.Output());
            });
    AddItem(Datei1, this, "ProgrammFuerAnzeige1", QStringLiteral("Programm für die Anzeige…"), {}, {},
            [this] {
                tools_->PutDown();
                // The live view is made by CreateViewMenu, which runs after this menu, but this
                // lambda runs only when the item is chosen, by which time it exists.
                DisplaySketchDialog dialog(document_, this);
                connect(&dialog, &DisplaySketchDialog::BrightnessChosen, liveView_.get(),
                        &LiveView::SetBrightness);
                // Only a saved program is reported, with its path in the platform's separators.
                if (dialog.exec() == QDialog::Accepted)
                    ShowNotice(QStringLiteral("Programm gespeichert als „%1“")
                                   .arg(QDir::toNativeSeparators(dialog.SavedPath())));
            });
}

void TForm1::CreateEditMenu()
{
    // "&Bild" already answers to B.
    QMenu *Bearbeiten1 = menuBar()->addMenu(QStringLiteral("B&earbeiten"));
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    // The history names the steps in the captions and disables an item with nothing to do.
    undoItems_ = new UndoItems(document_.History(), Bearbeiten1);
    // A floating piece is the newest change, though not yet a step: it goes down first, so that
    // undoing takes it back whole; redo is not offered while it floats.
    connect(undoItems_->Undo(), &QAction::triggered, this, [this] {
        tools_->LeaveForHistory();
        document_.Undo();
    });
    connect(undoItems_->Redo(), &QAction::triggered, this, [this] {
        tools_->LeaveForHistory();
        document_.Redo();
    });
    // Undo answers Ctrl+Z; redo answers both Ctrl+Y and Ctrl+Shift+Z.
    PutItem(Bearbeiten1, this, "Rueckgaengig1", undoItems_->Undo(), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    PutItem(Bearbeiten1, this, "Wiederherstellen1", undoItems_->Redo(),
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Bearbeiten1->addSeparator();
    // Ctrl+Shift+V and Ctrl+Shift+C work on the data lines, while Ctrl+V and Ctrl+C work on the
    // selection.
    AddItem(Bearbeiten1, this, "DataZeilenEinfuegen1", QStringLiteral("Data-Zeilen einfügen"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, {}, [this] { clipboard_.PasteDataLines(); });
    AddItem(Bearbeiten1, this, "DataZeilenKopieren1", QStringLiteral("Data-Zeilen kopieren"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, {}, [this] {
                // A floating piece goes down before the output window's text is copied.
                tools_->PutDown();
                Form4.CopyShownText();
            });
    Bearbeiten1->addSeparator();
    // Cut, copy and delete are kept here, and ShowSelectionState enables them only while a
    // selection exists; paste is left out because it needs no selection.
    selectionItems_ = {
        AddItem(Bearbeiten1, this, "Ausschneiden1", QStringLiteral("Ausschneiden"),
                {QKeySequence(Qt::CTRL | Qt::Key_X)}, {}, [this] { tools_->Cut(); }),
        AddItem(Bearbeiten1, this, "Kopieren1", QStringLiteral("Kopieren"),
                {QKeySequence(Qt::CTRL | Qt::Key_C)}, {}, [this] { tools_->Copy(); }),
    };
    AddItem(Bearbeiten1, this, "Einfuegen1", QStringLiteral("Einfügen"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
            {}, [this] { tools_->Paste(); });
    selectionItems_.push_back(AddItem(Bearbeiten1, this, "AuswahlLoeschen1",
                                      QStringLiteral("Auswahl löschen"), {QKeySequence(Qt::Key_Delete)}, {},
                                      [this] { tools_->DeleteSelected(); }));
    AddItem(Bearbeiten1, this, "AllesAuswaehlen1", QStringLiteral("Alles auswählen"),
            {QKeySequence(Qt::CTRL | Qt::Key_A)}, {}, [this] { tools_->SelectAll(); });
}

void TForm1::CreatePictureMenu()
{
    // Images by their index: 0 exit, 1 new picture, 2 take from clipboard, 3 copy to clipboard, 4 invert.
    const std::array<QIcon, 5> ImageList1 = {Glyph("exit"), Glyph("page-blank"), Glyph("clipboard-in"),
                                             Glyph("clipboard-out"), Glyph("picture-bw")};
    QMenu *Bild1 = menuBar()->addMenu(QStringLiteral("&Bild"));
    Bild1->setObjectName(QStringLiteral("Bild1"));
    // Only for items with an image from the list and a member slot; "Text einfügen" and the flips
    // call AddItem directly.
    const auto addItem = [&](const char *name, const QString &caption, const QKeySequence &shortcut,
                             int image, void (TForm1::*click)()) {
        AddItem(Bild1, this, name, caption, {shortcut}, ImageList1[static_cast<std::size_t>(image)], click);
    };
    // "Neu" runs the same handler as the "Löschen" button: the picture is cleared as one step, not
    // replaced by a new document.
    addItem("Neu1", QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), 1, &TForm1::BitBtn2Click);
    addItem("Invertieren1", QStringLiteral("Invertieren"), QKeySequence(Qt::CTRL | Qt::Key_I), 4,
            &TForm1::BitBtn3Click);
    AddItem(Bild1, this, "TextEinfuegen1", QStringLiteral("Text einfügen…"),
            {QKeySequence(Qt::CTRL | Qt::Key_T)}, {}, &TForm1::TextEinfuegen1Click);
    // The selection, or without one the shown frame, turned over.
    AddItem(Bild1, this, "LinksRechtsUmklappen1", QStringLiteral("Links/rechts umklappen"), {},
            FlipIcon(true), [this] { tools_->FlipLeftRight(); });
    AddItem(Bild1, this, "ObenUntenUmklappen1", QStringLiteral("Oben/unten umklappen"), {}, FlipIcon(false),
            [this] { tools_->FlipTopBottom(); });
    // The separators keep object names, so they can be found by name.
    Bild1->addSeparator()->setObjectName(QStringLiteral("N2"));
    addItem("AusZwischenablageholen1", QStringLiteral("Aus &Zwischenablage holen"),
            QKeySequence(Qt::CTRL | Qt::Key_L), 2, &TForm1::Button1Click);
    // This item holds Ctrl+S; it runs the same handler as the "nach ClipBoard" button, which puts
    // down a floating piece first.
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
    // An empty key sequence gives the item no shortcut at all, where a list holding the empty one
    // would otherwise be set; the action is returned so the members can keep it.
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
    // The next and previous items pass the current index plus or minus 1; ShowFrameState decides
    // through these members which steps can be taken.
    nextItem_ =
        addItem("NaechstesBild1", QStringLiteral("Nächstes Bild"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                [this] { document_.GoToFrame(document_.CurrentFrame() + 1); });
    previousItem_ =
        addItem("VorherigesBild1", QStringLiteral("Vorheriges Bild"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                [this] { document_.GoToFrame(document_.CurrentFrame() - 1); });
    // "Nach vorn" moves the frame toward the start: the shown frame 2 goes to place 1, and "nach
    // hinten" would take it to place 3.
    forwardItem_ = addItem("BildNachVorn1", QStringLiteral("Bild nach vorn"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp), [this] {
                               document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() - 1);
                           });
    backwardItem_ = addItem("BildNachHinten1", QStringLiteral("Bild nach hinten"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), [this] {
                                document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() + 1);
                            });
    Bildfolge1->addSeparator();
    // The only item of this menu with no shortcut.
    addItem("Dauer1", QStringLiteral("Dauer…"), QKeySequence(), [this] { AskForDuration(); });
}

void TForm1::CreateToolMenu()
{
    QMenu *Werkzeug1 = menuBar()->addMenu(QStringLiteral("&Werkzeug"));
    Werkzeug1->setObjectName(QStringLiteral("Werkzeug1"));
    // Under the menu bar, where no control of the client area stands: the window grows by its height.
    auto *toolBar = new QToolBar(QStringLiteral("Werkzeuge"), this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, toolBar);
    // A QActionGroup is exclusive unless told otherwise, so checking one tool unchecks the one
    // before, in the menu and in the tool bar alike.
    auto *group = new QActionGroup(this);
    for (const ToolEntry &entry : ToolEntries()) {
        // Each tool gets one action, shared by the menu and the tool bar, so both show the same
        // checked state.
        QAction *item = AddItem(Werkzeug1, this, entry.objectName, entry.caption, {entry.key},
                                ToolIcon(entry.kind), [this, kind = entry.kind] { tools_->Choose(kind); });
        item->setCheckable(true);
        // The tooltip adds the key in the platform's own spelling to the caption, as "caption
        // (key)".
        item->setToolTip(
            QStringLiteral("%1 (%2)").arg(entry.caption, entry.key.toString(QKeySequence::NativeText)));
        group->addAction(item);
        toolBar->addAction(item);
        // The array holds 8 actions and is indexed by the tool kind's number, so each kind from
        // ToolEntries must count from 0 to 7.
        toolItems_[static_cast<std::size_t>(entry.kind)] = item;
    }
}

void TForm1::CreateViewMenu()
{
    QMenu *Ansicht1 = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    AddItem(Ansicht1, this, "LedVorschau1", QStringLiteral("LED-Vorschau"), {QKeySequence(Qt::Key_F5)}, {},
            &TForm1::LedVorschau1Click);
    // Checking shows the strip window and unchecking hides it; when that window is hidden another
    // way, the connection made in FrameStrip unchecks the item again.
    stripItem_ = AddItem(Ansicht1, this, "Bildleiste1", QStringLiteral("Bildleiste"), {}, {},
                         [this](bool shown) { ShowFrameStrip(shown); });
    stripItem_->setCheckable(true);
    onionItem_ =
        AddItem(Ansicht1, this, "Zwiebelhaut1", QStringLiteral("Zwiebelhaut"), {}, {}, [this](bool shown) {
            // The grid takes the setting first, then is redrawn with it.
            grid_->SetOnionSkin(shown);
            DrawGrid();
        });
    onionItem_->setCheckable(true);
    AddItem(Ansicht1, this, "AnzeigeEinrichten1", QStringLiteral("Anzeige einrichten…"), {}, {},
            [this] { SetUpDisplay(); });
    // No slot is connected to this item here: it is handed to the live view, which works with it,
    // and F6 is registered on the window like the other shortcuts.
    QAction *live =
        PutItem(Ansicht1, this, "LiveAnzeige1", new QAction(QStringLiteral("Live-Anzeige"), Ansicht1),
                {QKeySequence(Qt::Key_F6)});
    // Made here, once the grid exists; its notices go to the status bar.
    liveView_ = std::make_unique<LiveView>(document_, *grid_, *live, this);
    connect(liveView_.get(), &LiveView::Notice, this, &TForm1::ShowNotice);
}

void TForm1::ShowTool(ToolKind kind)
{
    // Checking the tool's item also unchecks the others through the group, and the status bar
    // names the tool by its caption.
    toolItems_[static_cast<std::size_t>(kind)]->setChecked(true);
    toolPanel_->setText(QStringLiteral("Werkzeug: %1").arg(EntryOf(kind).caption));
}

void TForm1::ShowSelectionState()
{
    // Cut, copy and delete follow whether the selection has an area; the undo items are told of a
    // step still pending in the selection.
    const bool selection = tools_->Selection().HasArea();
    for (QAction *item : selectionItems_)
        item->setEnabled(selection);
    undoItems_->SetPendingStep(tools_->Selection().PendingStep());
}
