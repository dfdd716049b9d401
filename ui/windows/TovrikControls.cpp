// The main window's controls on the client area, the shift pad, and the handlers of the buttons,
// boxes and scroll bar.
#include "windows/Tovrik.h"

#include "tools/ToolBox.h"
#include "widgets/ClientCanvas.h"
#include "widgets/DeferredIcon.h"
#include "widgets/Glyphs.h"
#include "widgets/GridView.h"
#include "widgets/NamedControl.h"
#include "widgets/StepOnlySpinBox.h"
#include "windows/LedPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include <array>

namespace {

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

void TForm1::CreateControls()
{
    ScrollBar1 = grid_->ScrollBar();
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
    // Under the width box, where no control stands: the picture's height.
    heightLabel_ = Place<QLabel>(canvas_, "HeightLabel", {336, 528, 30, 13}, "Höhe:");
    heightBox_ = Place<QComboBox>(canvas_, "HeightBox", {376, 524, 57, 22});
    for (int rows : {8, 16, 24, 32})
        heightBox_->addItem(QString::number(rows), rows);
    heightBox_->setCurrentIndex(heightBox_->findData(TBitImage::DefaultHeight));
    heightLabel_->setBuddy(heightBox_);
    connect(heightBox_, &QComboBox::activated, this, &TForm1::HeightBoxChange);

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
    // At the right end: the active tool.
    toolPanel_ = new QLabel(StatusBar1);
    toolPanel_->setObjectName(QStringLiteral("ToolPanel"));
    StatusBar1->addPermanentWidget(toolPanel_);

    const std::array<QWidget *, 12> tabOrder = {SpinEdit2, CheckBox1,  CheckBox2, BitBtn1,
                                                BitBtn2,   BitBtn3,    BitBtn4,   CheckBox3,
                                                CheckBox4, ScrollBar1, SpinEdit1, heightBox_};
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

void TForm1::HeightBoxChange(int index)
{
    const int rows = heightBox_->itemData(index).toInt();
    const int dropped = document_.SetHeight(rows);
    heightNotice_ = dropped == 0 ? QString()
                    : dropped == 1
                        ? QStringLiteral("Höhe %1: 1 gesetzte Zelle entfernt.").arg(rows)
                        : QStringLiteral("Höhe %1: %2 gesetzte Zellen entfernt.").arg(rows).arg(dropped);
    noticePanel_->setText(heightNotice_);
}

void TForm1::ScrollBar1Change()
{
    DrawGrid();
    // A standing LED panel starts at the grid's first visible column.
    if (ledPreview_)
        ledPreview_->SetFirstColumn(FirstVisibleColumn());
}

void TForm1::Button1Click() { clipboard_.TakePicture(); }

// A floating piece goes down first: the picture put out is the one the grid shows.
void TForm1::BitBtn4Click()
{
    tools_->PutDown();
    clipboard_.CopyPicture();
}
