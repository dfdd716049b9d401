// The main window: it makes the document, the grid view with its tools and the companion windows,
// and keeps what is shown in step with the document. Its controls, menus, session and companion
// windows are built and handled in the files named after them.
#include "windows/Tovrik.h"

#include "generated/ZarnitVersion.h"
#include "io/OutputSettings.h"
#include "io/RecoveryFiles.h"
#include "tools/ToolBox.h"
#include "widgets/CaptionFit.h"
#include "widgets/ClientCanvas.h"
#include "widgets/FirstEvent.h"
#include "widgets/FrameStrip.h"
#include "widgets/GridView.h"
#include "windows/FrameStripWindow.h"
#include "windows/LedPreview.h"
#include "windows/LiveView.h"
#include "windows/WindowFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWindow>

namespace {

constexpr QSize ClientSize(713, 574);

} // namespace

// The document starts with the boxes a display needs, when the display set-up was asked to keep them:
// a new document's options, no change that the recovery journal would keep.
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), document_(LoadStartOptions().value_or(DataOptions{})),
      recovery_(document_, RecoveryFolder()), files_(document_, this), clipboard_(document_, *this, Form2)
{
    setObjectName(QStringLiteral("Form1"));
    SetFixedFrame(this, true);
    setAcceptDrops(true);

    canvas_ = new ClientCanvas(ClientSize, palette().color(QPalette::Window), this);
    canvas_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(canvas_);
    grid_ = new GridView(*canvas_, document_);
    tools_ = std::make_unique<ToolBox>(document_, *grid_);
    connect(canvas_, &ClientCanvas::PaintNeeded, this, &TForm1::FormPaint);
    // The window has no handler of its own for a press: the grid view hands it to the tool, the pen
    // ignoring it.
    connect(canvas_, &ClientCanvas::MousePressed, grid_, &GridView::PointerPressed);
    connect(canvas_, &ClientCanvas::MouseMoved, this, &TForm1::FormMouseMove);
    connect(canvas_, &ClientCanvas::MouseReleased, this, &TForm1::FormMouseUp);
    connect(canvas_, &ClientCanvas::PointerLeft, &grid_->PlaceGuide(), &CellPlaceGuide::ForgetHover);
    connect(grid_, &GridView::CellHovered, this, &TForm1::ShowHover);
    connect(grid_, &GridView::HoverLeft, &grid_->PlaceGuide(), &CellPlaceGuide::ForgetHover);

    CreateControls();
    // The tools' keys work from the start; a click into a box gives the keys to the box.
    canvas_->setFocus();
    FitCaptions(canvas_);
    CreateMenu();
    FormCreate();
    ShowTitle();
    ShowFrameState();
    // The window takes exactly the menu bar, the tool bar and the client area, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(253, 134);
    // The output window opens as soon as this window is on the screen, its frame and so the place
    // beside it known, rather than at its first activation: the window manager then takes both
    // windows almost at once. Activation still refreshes the text and reopens a closed window. The
    // frame's icon follows: reading its drawing would hold up both windows.
    CallAtFirstEvent(this, QEvent::Show, [this] {
        CallAtFirstEvent(windowHandle(), QEvent::Expose, [this] {
            UpdateData();
            setWindowIcon(QIcon(QStringLiteral(":/icons/zarnit.svg")));
        });
    });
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
    // Said after the step that dropped them, beside any notice of that step's own.
    connect(
        &document_, &PictureDocument::OldStepsDropped, this,
        [this] {
            AddNotice(QStringLiteral("Ältere Schritte verworfen: der Verlauf belegt höchstens %1 MiB.")
                          .arg(StepHistory::MostKeptBytes >> 20));
        },
        Qt::QueuedConnection);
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
    connect(&grid_->PlaceGuide(), &CellPlaceGuide::PlaceChanged, placePanel_, &QLabel::setText);
    connect(&grid_->PlaceGuide(), &CellPlaceGuide::LineChanged, &Form4, &TForm4::MarkLine);
    connect(tools_.get(), &ToolBox::ToolChosen, this, &TForm1::ShowTool);
    connect(tools_.get(), &ToolBox::StateChanged, this, &TForm1::ShowSelectionState);
    connect(tools_.get(), &ToolBox::Notice, noticePanel_, &QLabel::setText);
    connect(&Form4, &TForm4::LineClicked, this, &TForm1::MarkColumnOfLine);
    connect(&Form4, &TForm4::OutputChanged, this, qOverload<>(&TForm1::UpdateData));
    ShowOptions();
    ShowTool(tools_->Active());
    ShowSelectionState();
}

void TForm1::FormDestroy()
{
    // The document and the output window go after this window's own part is gone, as members:
    // nothing they say may reach it then. What the other members say reaches only each other and
    // this window's children, which outlive them.
    for (const QObject *member : std::initializer_list<const QObject *>{&document_, &Form4})
        disconnect(member, nullptr, this, nullptr);
    // The tools go before the grid view that hands them the pointer.
    tools_.reset();
}

void TForm1::SetLiteralRefresh(bool literal)
{
    grid_->SetPaintEverything(literal);
    Form4.SetWholeReplace(literal);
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
    grid_->PlaceGuide().Refresh(Form4.Columns(), Form4.Shape().FirstDataLineOfFrame(document_.CurrentFrame()),
                                document_.Options(), document_.Height());
}

int TForm1::FirstVisibleColumn() const { return grid_->FirstVisibleColumn(); }

void TForm1::DrawGrid() { grid_->Paint(); }

void TForm1::MarkColumnOfLine(int line)
{
    const LinePlace place =
        PlaceOfLine(Form4.Shape(), Form4.Columns(), line, document_.Options().columnOrder);
    if (place.frame < 0)
        return;
    // A line of another frame's block shows that frame.
    document_.GoToFrame(place.frame);
    grid_->MarkColumn(place.column);
}

void TForm1::ClearColumnMark() { grid_->ClearColumnMark(); }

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
    FollowHeight();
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
    // The box shows the width; it is the picture that changed, not the box.
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setValue(Picture().Width());
    grid_->FollowWidth();
}

void TForm1::FollowHeight()
{
    const int shown = heightBox_->findData(document_.Height());
    if (shown == heightBox_->currentIndex())
        return;
    // Undone or redone, the cells a height change dropped are back or gone again.
    if (!heightNotice_.isEmpty() && noticePanel_->text() == heightNotice_)
        noticePanel_->clear();
    const QSignalBlocker quiet(heightBox_);
    heightBox_->setCurrentIndex(shown);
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

// Both of the window's mouse events go to the grid view, which finds the cell and hands it to the
// active tool.
void TForm1::FormMouseMove(Qt::MouseButtons buttons, QPoint position, Qt::KeyboardModifiers modifiers)
{
    grid_->PointerMoved(buttons, position, modifiers);
}

void TForm1::FormMouseUp(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers)
{
    grid_->PointerReleased(button, position, modifiers);
}

void TForm1::ShowHover(QPoint cell)
{
    positionPanel_->setText(QStringLiteral("(%1|%2)").arg(cell.x()).arg(cell.y()));
    ClearColumnMark();
    // A cell changed under the pointer has its place refreshed with the text.
    if (grid_->PlaceGuide().Enter(cell))
        RefreshCellPlace();
}
