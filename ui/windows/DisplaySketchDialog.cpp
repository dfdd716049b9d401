// The sketch dialog: the choices in controls, what they make of the document read from the core,
// and the sketch written through the durable writer.
#include "windows/DisplaySketchDialog.h"

#include "document/PictureDocument.h"
#include "io/ImageFileIo.h"
#include "io/SignSettings.h"
#include "widgets/NamedControl.h"
#include "windows/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The place of the entry for the kind in its table, which its combo box lists in order.
template <class Table, class Info, class Kind> int IndexIn(const Table &table, Kind Info::*field, Kind kind)
{
    // A linear search; a kind missing from the table gives 0, so a kept choice that is no longer
    // listed falls back to the first entry. The index matches the combo box, because TitleBox
    // lists the table in order.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].*field == kind)
            return static_cast<int>(i);
    return 0;
}

template <class Table> QComboBox *TitleBox(const char *name, const Table &table, QWidget *parent)
{
    auto *box = Named<QComboBox>(name, parent);
    // Items go in the table's order, which lets an index in the box stand for the same index in
    // the table.
    for (const auto &info : table)
        box->addItem(QString::fromUtf8(info.title));
    return box;
}

QSpinBox *NumberBox(const char *name, int least, int most, QWidget *parent)
{
    auto *box = Named<QSpinBox>(name, parent);
    // Any value set later is clamped into least to most.
    box->setRange(least, most);
    return box;
}

// With a dot between thousands: "29.696".
QString InGerman(long long number) { return QLocale(QLocale::German).toString(number); }

// The count's caption: what is counted, and how.
QString CountCaption(SignDisplay display)
{
    return display == SignDisplay::Max7219 ? QStringLiteral("Module je Reihe:")
                                           : QStringLiteral("Panels nebeneinander:");
}

// The name of the sketch in the file chosen: its name without ".ino".
QString SketchNameOf(const QFileInfo &chosen)
{
    // The comparison ignores case, so "/x/Lauf.INO" gives "Lauf". completeBaseName drops only the
    // last suffix, so "a.b.ino" gives "a.b". Any other suffix stays in the name: "Lauf.txt" is
    // checked as it stands.
    return chosen.suffix().compare(QLatin1String("ino"), Qt::CaseInsensitive) == 0 ? chosen.completeBaseName()
                                                                                   : chosen.fileName();
}

} // namespace

DisplaySketchDialog::DisplaySketchDialog(const PictureDocument &document, QWidget *parent)
    : QDialog(parent), document_(document), askForPath_([this](const QString &suggestion) {
          return QFileDialog::getSaveFileName(this, QStringLiteral("Programm für die Anzeige speichern"),
                                              suggestion, QStringLiteral("Arduino-Sketch (*.ino)"));
      })
{
    setObjectName(QStringLiteral("DisplaySketch"));
    setWindowTitle(QStringLiteral("Programm für die Anzeige"));
    // The choices from last time set every control below.
    const SignChoices kept = LoadSignChoices();

    auto *form = new QFormLayout;
    display_ = TitleBox("Display", AllSignDisplays(), this);
    // The box is positioned before its signal is connected, so TakeDisplay does not reset the kept
    // count.
    display_->setCurrentIndex(IndexIn(AllSignDisplays(), &SignDisplayInfo::display, kept.display));
    form->addRow(QStringLiteral("Anzeige:"), display_);
    countLabel_ = Named<QLabel>("CountLabel", this);
    count_ = Named<QSpinBox>("Count", this);
    form->addRow(countLabel_, count_);
    board_ = TitleBox("Board", AllSignBoards(), this);
    board_->setCurrentIndex(IndexIn(AllSignBoards(), &SignBoardInfo::board, kept.board));
    form->addRow(QStringLiteral("Board:"), board_);
    speed_ = NumberBox("Speed", SignChoices::LeastSpeed, SignChoices::MostSpeed, this);
    speed_->setValue(kept.speed);
    form->addRow(QStringLiteral("Lauftext: Spalten je Sekunde:"), speed_);
    brightness_ = NumberBox("Brightness", SignChoices::LeastBrightness, SignChoices::MostBrightness, this);
    brightness_->setValue(kept.brightness);
    form->addRow(QStringLiteral("Helligkeit:"), brightness_);
    // The range for the kept display must be set before the kept count. A QSpinBox starts at 0 to
    // 99, and would clamp a larger count.
    ShowCountOf(kept.display);
    count_->setValue(kept.count);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    size_ = Named<QLabel>("SignSize", this);
    flash_ = Named<QLabel>("FlashUse", this);
    fault_ = Named<QLabel>("RoomFault", this);
    fault_->setWordWrap(true);
    fault_->setStyleSheet(QStringLiteral("color: red"));
    // The fault label is hidden whenever ShowChoices finds no fault.
    for (QLabel *label : {size_, flash_, fault_})
        layout->addWidget(label);
    layout->addWidget(new QLabel(QStringLiteral("Verdrahtung:"), this));
    // The table starts with no rows and two columns; ShowChoices fills it.
    wiring_ = Named<QTableWidget>("Wiring", 0, 2, this);
    wiring_->setHorizontalHeaderLabels({QStringLiteral("Board-Pin"), QStringLiteral("Anzeige-Pin")});
    wiring_->verticalHeader()->hide();
    wiring_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    wiring_->horizontalHeader()->setStretchLastSection(true);
    // The table is only read, and has no scroll bars, because ShowChoices sizes it to hold every
    // row.
    wiring_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wiring_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wiring_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(wiring_);

    auto *buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QStringLiteral("Speichern…"), QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("Save"));
    // Enter presses "Speichern…", as long as ShowChoices has left it enabled.
    save_->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancel"));
    connect(save_, &QPushButton::clicked, this, &DisplaySketchDialog::AskAndSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // All connections come after the kept values are set. Otherwise setting them would call
    // TakeDisplay, which resets the count to the display's default, and would call ShowChoices
    // repeatedly.
    connect(display_, &QComboBox::currentIndexChanged, this, &DisplaySketchDialog::TakeDisplay);
    connect(board_, &QComboBox::currentIndexChanged, this, &DisplaySketchDialog::ShowChoices);
    for (QSpinBox *box : {count_, speed_, brightness_})
        connect(box, &QSpinBox::valueChanged, this, &DisplaySketchDialog::ShowChoices);
    // A signal-to-signal connection: each new brightness is passed on at once, with its value.
    connect(brightness_, &QSpinBox::valueChanged, this, &DisplaySketchDialog::BrightnessChosen);
    // This fills the labels, the save button's state and the wiring for the kept choices.
    ShowChoices();
}

SignChoices DisplaySketchDialog::Choices() const
{
    SignChoices choices;
    // The combo's index maps back to its table entry, because TitleBox listed the entries in table
    // order.
    choices.display = AllSignDisplays().at(static_cast<std::size_t>(display_->currentIndex())).display;
    choices.count = count_->value();
    choices.board = AllSignBoards().at(static_cast<std::size_t>(board_->currentIndex())).board;
    choices.speed = speed_->value();
    choices.brightness = brightness_->value();
    return choices;
}

void DisplaySketchDialog::done(int result)
{
    // done runs for both accept and reject, so the choices shown are kept either way.
    SaveSignChoices(Choices());
    QDialog::done(result);
}

void DisplaySketchDialog::ShowCountOf(SignDisplay display)
{
    const SignDisplayInfo &info = InfoOf(display);
    countLabel_->setText(CountCaption(display));
    // Changing the range clamps the current value into it.
    count_->setRange(info.leastCount, info.mostCount);
}

void DisplaySketchDialog::TakeDisplay()
{
    const SignDisplay display = Choices().display;
    // Four modules are not four panels: the count starts anew.
    const QSignalBlocker quiet(count_);
    ShowCountOf(display);
    count_->setValue(InfoOf(display).defaultCount);
    ShowChoices();
}

void DisplaySketchDialog::ShowChoices()
{
    const SignChoices choices = Choices();
    // The size, the flash use and the fault are all worked out from the whole document, with its
    // current options.
    const Frames &frames = document_.AllFrames();
    const DataOptions &options = document_.Options();
    size_->setText(QStringLiteral("Anzeige: %1 × %2 Punkte")
                       .arg(SignColumns(choices))
                       .arg(SignRows(choices, document_.Height())));
    // A non-empty fault marks the flash line red and disables saving. An empty one clears both the
    // colour and the label.
    const SketchRoom room = RoomOf(frames, options, choices);
    flash_->setText(QStringLiteral("Daten: %1 von %2 Bytes im Flash")
                        .arg(InGerman(room.dataBytes), InGerman(room.roomBytes)));
    const QString fault = QString::fromStdString(RoomFault(frames, options, choices));
    fault_->setText(fault);
    fault_->setVisible(!fault.isEmpty());
    flash_->setStyleSheet(fault.isEmpty() ? QString() : QStringLiteral("color: red"));
    save_->setEnabled(fault.isEmpty());

    const std::vector<SignWire> wires = SignWiring(choices);
    // The row count follows the wiring. setItem deletes any item already in a cell, so the rows
    // from the last display are replaced.
    wiring_->setRowCount(static_cast<int>(wires.size()));
    for (std::size_t row = 0; row < wires.size(); ++row) {
        wiring_->setItem(static_cast<int>(row), 0,
                         new QTableWidgetItem(QString::fromStdString(wires[row].boardPin)));
        wiring_->setItem(static_cast<int>(row), 1,
                         new QTableWidgetItem(QString::fromStdString(wires[row].displayPin)));
    }
    wiring_->resizeColumnToContents(0);
    // Every wire in sight, without scrolling.
    wiring_->setFixedHeight(wiring_->horizontalHeader()->height() + wiring_->verticalHeader()->length() +
                            2 * wiring_->frameWidth());
}

QString DisplaySketchDialog::SuggestedPath() const
{
    // Beside the picture's file and named as it is, where that name makes a sketch's.
    const QFileInfo picture(document_.FilePath());
    const QString name = picture.completeBaseName();
    // If the picture's name fails IsSketchName, the suggestion falls back to "anzeige".
    const QString sketch = IsSketchName(name.toStdString()) ? name : QStringLiteral("anzeige");
    // With no file yet, only the bare name is suggested.
    return document_.FilePath().isEmpty() ? sketch + QStringLiteral(".ino")
                                          : picture.dir().filePath(sketch + QStringLiteral(".ino"));
}

void DisplaySketchDialog::AskAndSave()
{
    // An empty answer means the user cancelled. The dialog closes only once the sketch is written.
    const QString chosen = askForPath_(SuggestedPath());
    if (!chosen.isEmpty() && SaveTo(chosen))
        accept();
}

bool DisplaySketchDialog::SaveTo(const QString &chosen)
{
    const QFileInfo file(chosen);
    const QString name = SketchNameOf(file);
    if (!IsSketchName(name.toStdString())) {
        WarnUser(this, "SketchNameMessage",
                 QStringLiteral("„%1“ taugt nicht als Name eines Sketches: die Arduino-IDE öffnet nur Namen "
                                "aus Buchstaben, Ziffern, „_“ und „-“, höchstens 63 Zeichen lang, am Anfang "
                                "ein Buchstabe oder eine Ziffer.")
                     .arg(name));
        return false;
    }
    const QDir chosenFolder = file.absoluteDir();
    // Choosing /home/a/Lauf.ino gives the folder /home/a/Lauf and the path /home/a/Lauf/Lauf.ino.
    // Choosing /home/a/Lauf/Lauf.ino keeps /home/a/Lauf, because that folder already has the
    // sketch's name.
    const QString folder = chosenFolder.dirName() == name ? chosenFolder.path() : chosenFolder.filePath(name);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".ino"));
    // The file dialog asked about the file chosen only, not about the one in the folder.
    if (path != file.absoluteFilePath() && QFileInfo::exists(path) &&
        !AskUser(this, "SketchOverwriteQuestion",
                 QStringLiteral("„%1“ gibt es schon. Ersetzen?")
                     .arg(QDir::toNativeSeparators(chosenFolder.relativeFilePath(path)))))
        return false;
    // A folder that cannot be made is named by the writer's message.
    QDir().mkpath(folder);
    // The sketch is built from the whole document, under its options and the choices shown.
    const QString error =
        WriteWholeFile(path, BuildDisplaySketch(document_.AllFrames(), document_.Options(), Choices()));
    if (!error.isEmpty()) {
        WarnUser(this, "SketchMessage", error);
        return false;
    }
    // SavedPath reads this only after accept, and it is set only once the sketch was written.
    savedPath_ = path;
    return true;
}
