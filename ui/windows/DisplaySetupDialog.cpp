// The display set-up's dialog; the finding itself is the core's.
#include "windows/DisplaySetupDialog.h"

#include "io/DataLinesClipboard.h"
#include "text/DisplaySetup.h"
#include "text/FramesText.h"
#include "widgets/LedPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A view of the pattern, 16 LEDs wide, as a button to click.
QPushButton *ViewButton(const Frames &view, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(true);
    button->setFixedSize(84, 152);
    auto *panel = new LedPanel(view, button);
    panel->SetColumns(view.front().picture.Width());
    panel->setGeometry(6, 6, 72, 140);
    // The click is the button's.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

} // namespace

DisplaySetupDialog::DisplaySetupDialog(const DataOptions &options, const OutputFormat &output, int height,
                                       std::function<void(const std::string &)> exportText, QWidget *parent)
    : QDialog(parent), options_(options)
{
    setObjectName(QStringLiteral("DisplaySetup"));
    setWindowTitle(QStringLiteral("Anzeige einrichten"));
    // The pattern is built as high as the pictures; its one frame runs at the default duration.
    const TBitImage pattern = SetupPattern(height);
    // Only this copy has trim switched off: the text covers the whole pattern, while options_
    // keeps the options as given, because FoundOptions and ChangedBoxes measure against those.
    DataOptions whole = options;
    whole.trim = false;
    patternText_ = BuildFramesText({Frame{pattern, Frame::DefaultDuration}}, whole, output);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("1. Lassen Sie diese Zeilen auf der Anzeige laufen, mit dem "
                                                "Programm, das sie später zeigen soll:"),
                                 this));
    // The core hands back UTF-8 bytes, so they are decoded as UTF-8 for the view.
    auto *text = new QPlainTextEdit(QString::fromUtf8(patternText_.c_str()), this);
    text->setObjectName(QStringLiteral("PatternText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFixedHeight(120);
    layout->addWidget(text);
    auto *textButtons = new QDialogButtonBox(this);
    QPushButton *copy = textButtons->addButton(QStringLiteral("Kopieren"), QDialogButtonBox::ActionRole);
    QPushButton *save = textButtons->addButton(QStringLiteral("Exportieren…"), QDialogButtonBox::ActionRole);
    // Both lambdas read patternText_ at click time. exportText is captured by value, so the
    // callback lives as long as the connection, past the end of the constructor.
    connect(copy, &QPushButton::clicked, this, [this] { CopyDataLines(patternText_); });
    connect(save, &QPushButton::clicked, this, [this, exportText] { exportText(patternText_); });
    layout->addWidget(textButtons);

    layout->addWidget(new QLabel(QStringLiteral("2. Klicken Sie das Bild an, das die Anzeige zeigt:"), this));
    auto *grid = new QGridLayout;
    viewButtons_ = new QButtonGroup(this);
    // views_ has room for eight, so AllReadings must not yield more. Each button's id is its index
    // into views_, which is what FoundOptions reads back.
    const auto readings = AllReadings();
    for (std::size_t way = 0; way < readings.size(); ++way) {
        // Each view is the pattern as the display would show it when it reads the data in that
        // way. These views use the options as given, not the copy with trim off.
        views_[way] = {Frame{ShownBy(pattern, options, readings[way]), Frame::DefaultDuration}};
        QPushButton *button = ViewButton(views_[way], this);
        // The names count from one, Ansicht1 to Ansicht8, while the ids count from zero.
        button->setObjectName(QStringLiteral("Ansicht%1").arg(way + 1));
        viewButtons_->addButton(button, static_cast<int>(way));
        // Four buttons to a row: with eight readings, way 5 lands in row 1, column 1.
        grid->addWidget(button, static_cast<int>(way / 4), static_cast<int>(way % 4));
    }
    // idClicked carries the id, but the slot takes none. ShowWhatChanges reads the checked button
    // through FoundOptions instead.
    connect(viewButtons_, &QButtonGroup::idClicked, this, &DisplaySetupDialog::ShowWhatChanges);
    layout->addLayout(grid);

    changes_ = new QLabel(this);
    changes_->setObjectName(QStringLiteral("Changes"));
    changes_->setWordWrap(true);
    layout->addWidget(changes_);
    keep_ = new QCheckBox(QStringLiteral("Als Standard merken"), this);
    keep_->setObjectName(QStringLiteral("KeepAsDefault"));
    layout->addWidget(keep_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    apply_ = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    // "Übernehmen" stays off until a view is picked; ShowWhatChanges turns it on.
    apply_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DisplaySetupDialog::ChooseView(int view)
{
    // The view must be an id from 0 to the number of readings minus one, or button() yields no
    // button. setChecked raises no idClicked, so the changes are shown by a direct call.
    viewButtons_->button(view)->setChecked(true);
    ShowWhatChanges();
}

DataOptions DisplaySetupDialog::FoundOptions() const
{
    // checkedId is -1 while no button is checked, so the options come back unchanged.
    const int view = viewButtons_->checkedId();
    if (view < 0)
        return options_;
    // The options come from the given ones and the picture of the view the user says the display
    // shows.
    return OptionsForDisplay(options_, views_[static_cast<std::size_t>(view)].front().picture);
}

bool DisplaySetupDialog::KeepAsDefault() const { return keep_->isChecked(); }

void DisplaySetupDialog::ShowWhatChanges()
{
    // An empty result means the chosen view already matches the boxes the user has.
    const QString changed = ChangedBoxes(options_, FoundOptions());
    changes_->setText(changed.isEmpty() ? QStringLiteral("Die Kästchen stimmen schon: die Anzeige zeigt "
                                                         "die Bilder richtig herum.")
                                        : QStringLiteral("Übernehmen setzt: %1.").arg(changed));
    // The button turns on for any chosen view, even when nothing would change, so the user can
    // still confirm.
    apply_->setEnabled(true);
}

QString ChangedBoxes(const DataOptions &before, const DataOptions &after)
{
    // Each entry pairs a member pointer to one bool box with its German caption; only these three
    // fields are compared.
    const struct {
        bool DataOptions::*field;
        const char *caption;
    } boxes[] = {
        {&DataOptions::mirror, "„Spiegeln“"},
        {&DataOptions::mirrorBits, "„Bytes intern spiegeln“"},
        {&DataOptions::columnOrder, "„Spaltenreihenfolge invertieren“"},
    };
    // Changes are listed in the table's order. With mirror false before and true after, and the
    // rest equal, the result is "„Spiegeln“ an".
    QStringList changed;
    for (const auto &box : boxes)
        if (before.*box.field != after.*box.field)
            changed << QString::fromUtf8(box.caption) +
                           (after.*box.field ? QStringLiteral(" an") : QStringLiteral(" aus"));
    return changed.join(QStringLiteral(", "));
}
