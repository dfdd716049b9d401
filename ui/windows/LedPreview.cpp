// The LED preview window: its controls and the banner's animation.
#include "windows/LedPreview.h"

#include "document/PictureDocument.h"
#include "widgets/LedPanel.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The colour combo's entries are added in this order, so a combo index selects the colour at that
// position here.
const struct {
    const char *name;
    QColor colour;
} LedColours[] = {
    {"Rot", QColor(255, 40, 30)},   {"Grün", QColor(40, 230, 60)},   {"Blau", QColor(50, 110, 255)},
    {"Gelb", QColor(255, 210, 30)}, {"Weiß", QColor(235, 235, 235)},
};

// About 60 frames a second; the banner moves only when a whole column is due.
constexpr int BannerStepMilliseconds = 16;

} // namespace

LedPreview::LedPreview(const PictureDocument &document, QWidget *parent)
    : QWidget(parent, Qt::Window), document_(document)
{
    setObjectName(QStringLiteral("LedPreview"));
    setWindowTitle(QStringLiteral("LED-Vorschau"));
    setAttribute(Qt::WA_QuitOnClose, false);
    CreateControls(document);
    resize(720, 280);
    // Precise timers keep the 16 ms banner ticks and the frame durations close to their
    // milliseconds.
    bannerStep_.setTimerType(Qt::PreciseTimer);
    connect(&bannerStep_, &QTimer::timeout, this, &LedPreview::MoveBanner);
    // The frame timer fires once. NextFrame starts it again with the next frame's own duration.
    frameChange_.setSingleShot(true);
    frameChange_.setTimerType(Qt::PreciseTimer);
    connect(&frameChange_, &QTimer::timeout, this, &LedPreview::NextFrame);
}

void LedPreview::CreateControls(const PictureDocument &document)
{
    panel_ = Named<LedPanel>("LedPanel", document.AllFrames());
    panel_->SetFrame(document.CurrentFrame());
    connect(&document, &PictureDocument::CellsChanged, panel_, &LedPanel::PictureChanged);
    connect(&document, &PictureDocument::WidthChanged, panel_, &LedPanel::PictureChanged);
    // While the animation plays, the panel keeps the frame it has reached and only redraws.
    // Otherwise it returns to the document's current frame, which may have moved.
    connect(&document, &PictureDocument::FramesChanged, this, [this] {
        if (!animated_->isChecked())
            panel_->SetFrame(document_.CurrentFrame());
        panel_->PictureChanged();
    });
    // While the animation plays, changes of the current frame are ignored.
    connect(&document, &PictureDocument::CurrentFrameChanged, this, [this](int frame) {
        if (!animated_->isChecked())
            panel_->SetFrame(frame);
    });
    columns_ = Named<QSpinBox>("Columns");
    columns_->setRange(LedPanel::MinColumns, LedPanel::MaxColumns);
    // The width box starts at the panel's own column count, before its change signal is connected.
    columns_->setValue(panel_->Columns());
    colour_ = Named<QComboBox>("Colour");
    for (const auto &led : LedColours)
        colour_->addItem(QString::fromUtf8(led.name));
    running_ = Named<QCheckBox>("Running", QStringLiteral("&Laufschrift"));
    animated_ = Named<QCheckBox>("Animation", QStringLiteral("&Animation"));
    speed_ = Named<QSpinBox>("Speed");
    speed_->setRange(1, 100);
    speed_->setValue(10);
    speed_->setSuffix(QStringLiteral(" Spalten/s"));
    startStop_ = Named<QPushButton>("StartStop", QStringLiteral("&Start"));
    // "Start" can be used only while "Laufschrift" is checked.
    startStop_->setEnabled(false);

    auto *controls = new QHBoxLayout;
    // The caption's buddy lets its &-shortcut give focus to the control beside it.
    const auto label = [](const QString &text, QWidget *buddy) {
        auto *caption = new QLabel(text);
        caption->setBuddy(buddy);
        return caption;
    };
    controls->addWidget(label(QStringLiteral("&Breite:"), columns_));
    controls->addWidget(columns_);
    controls->addWidget(label(QStringLiteral("&Farbe:"), colour_));
    controls->addWidget(colour_);
    controls->addSpacing(12);
    controls->addWidget(animated_);
    controls->addWidget(running_);
    controls->addWidget(speed_);
    controls->addWidget(startStop_);
    controls->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(panel_, 1);

    connect(columns_, &QSpinBox::valueChanged, panel_, &LedPanel::SetColumns);
    connect(colour_, &QComboBox::currentIndexChanged, this,
            [this](int index) { panel_->SetColour(LedColours[index].colour); });
    // Either toggle stops the banner and resets the button, so a newly switched-on banner moves
    // only after "Start".
    connect(running_, &QCheckBox::toggled, this, [this](bool running) {
        bannerStep_.stop();
        startStop_->setText(QStringLiteral("&Start"));
        startStop_->setEnabled(running);
        panel_->SetRunning(running);
    });
    connect(startStop_, &QPushButton::clicked, this, &LedPreview::StartOrStop);
    connect(animated_, &QCheckBox::toggled, this, &LedPreview::PlayFrames);
    // A new speed counts from now on.
    connect(speed_, &QSpinBox::valueChanged, this, [this] {
        // Without this, the new speed would be applied to all the time since the start, and the
        // banner would jump ahead or stand still until it matched.
        clock_.restart();
        stepsDone_ = 0;
    });
    // The combo's first item was added before its signal was connected, so the panel gets the
    // first colour here.
    panel_->SetColour(LedColours[0].colour);
}

void LedPreview::SetFirstColumn(int column) { panel_->SetFirstColumn(column); }

void LedPreview::StartOrStop()
{
    // The button starts a stopped banner and stops a moving one; its caption shows which will
    // happen next.
    if (bannerStep_.isActive()) {
        bannerStep_.stop();
        startStop_->setText(QStringLiteral("&Start"));
        return;
    }
    Start();
    startStop_->setText(QStringLiteral("S&topp"));
}

void LedPreview::Start()
{
    // Clock and step count start from zero, so MoveBanner counts steps from this moment.
    clock_.start();
    stepsDone_ = 0;
    bannerStep_.start(BannerStepMilliseconds);
}

void LedPreview::PlayFrames(bool play)
{
    // Any timer still running is stopped first, so a second call never leaves two frame changes
    // queued.
    frameChange_.stop();
    if (!play) {
        panel_->SetFrame(document_.CurrentFrame());
        return;
    }
    // A hidden window does not start the frames; showEvent calls this again. The index is capped
    // at the last frame: if frame 5 is shown and frames were cut to 3, frame 2's duration is used.
    if (isVisible())
        frameChange_.start(document_
                               .AllFrames()[static_cast<std::size_t>(
                                   std::min(panel_->ShownFrame(), document_.FrameCount() - 1))]
                               .duration);
}

void LedPreview::NextFrame()
{
    // Round and round; frames that went away while one stood are skipped.
    const int next = (panel_->ShownFrame() + 1) % document_.FrameCount();
    panel_->SetFrame(next);
    frameChange_.start(document_.AllFrames()[static_cast<std::size_t>(next)].duration);
}

void LedPreview::hideEvent(QHideEvent *)
{
    // Nobody sees the banner or the animation: they cost nothing until the window is back.
    resumeWhenShown_ = bannerStep_.isActive();
    bannerStep_.stop();
    frameChange_.stop();
}

void LedPreview::showEvent(QShowEvent *)
{
    // Start resets the clock, so the banner goes on from where it stood and does not catch up on
    // the time it was hidden.
    if (resumeWhenShown_)
        Start();
    resumeWhenShown_ = false;
    // This restarts the frames if "Animation" is checked, from the frame the panel shows.
    PlayFrames(animated_->isChecked());
}

void LedPreview::MoveBanner()
{
    // Steps follow the clock, so a late frame catches up instead of slowing the banner down.
    const qint64 due = clock_.elapsed() * speed_->value() / 1000;
    for (; stepsDone_ < due; ++stepsDone_)
        panel_->Step();
}
