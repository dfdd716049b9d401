// The LED panel draws one lit and one dark LED image whenever its size or colour changes and copies
// them into its frame only where an LED changes, so that scrolling text stays smooth.
#include "widgets/LedPanel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstring>

namespace {

const QColor PanelColour(24, 24, 24);
constexpr std::uint8_t NotDrawn = 2;

} // namespace

LedPanel::LedPanel(const Frames &frames, QWidget *parent) : QWidget(parent), frames_(frames)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(MinColumns * 3, TBitImage::MaxHeight * 3);
}

void LedPanel::PictureChanged() { Refresh(); }

void LedPanel::SetFrame(int frame)
{
    shownFrame_ = frame;
    Refresh();
}

const TBitImage &LedPanel::Picture() const
{
    // A frame that went away shows the last one until told otherwise.
    return frames_[static_cast<std::size_t>(std::min<int>(shownFrame_, static_cast<int>(frames_.size()) - 1))]
        .picture;
}

void LedPanel::SetFirstColumn(int column)
{
    firstColumn_ = column;
    if (!running_)
        Refresh();
}

void LedPanel::SetColumns(int columns)
{
    columns_ = std::clamp(columns, MinColumns, MaxColumns);
    MakeSprites();
}

void LedPanel::SetColour(const QColor &colour)
{
    colour_ = colour;
    MakeSprites();
}

void LedPanel::SetRunning(bool running)
{
    running_ = running;
    offset_ = 0;
    Refresh();
}

void LedPanel::Step()
{
    // The strip comes in from beyond the right edge and leaves fully before it comes round.
    offset_ = (offset_ + 1) % (Picture().Width() + columns_);
    Refresh();
}

int LedPanel::PictureColumn(int panelColumn) const
{
    const int column = running_ ? offset_ - columns_ + panelColumn : firstColumn_ + panelColumn;
    return column >= 0 && column < Picture().Width() ? column : -1;
}

QPoint LedPanel::LedCentre(int column, int row) const
{
    return origin_ + QPoint(pitch_ * column + pitch_ / 2, pitch_ * row + pitch_ / 2);
}

void LedPanel::resizeEvent(QResizeEvent *) { MakeSprites(); }

void LedPanel::showEvent(QShowEvent *) { Refresh(); }

void LedPanel::MakeSprites()
{
    // The LEDs stay round: one pitch across and down, as large as the panel allows.
    rows_ = Picture().Height();
    pitch_ = std::max(2, std::min(width() / columns_, height() / rows_));
    origin_ = QPoint((width() - pitch_ * columns_) / 2, (height() - pitch_ * rows_) / 2);
    const QColor off = QColor::fromHsv(colour_.hsvHue(), colour_.hsvSaturation(), colour_.value() / 6);
    const qreal diameter = std::max(1.0, pitch_ * 0.8);
    for (int lit = 0; lit < 2; ++lit) {
        QImage &sprite = sprites_[lit];
        sprite = QImage(pitch_, pitch_, QImage::Format_RGB32);
        sprite.fill(PanelColour);
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(pitch_ / 2.0, pitch_ / 2.0);
        QRadialGradient glow(centre - QPointF(diameter / 6, diameter / 6), diameter / 2);
        glow.setColorAt(0, lit ? colour_.lighter(150) : off.lighter(130));
        glow.setColorAt(1, lit ? colour_ : off);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
    }
    frame_ = QImage(pitch_ * columns_, pitch_ * rows_, QImage::Format_RGB32);
    shown_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), NotDrawn);
    update();
    Refresh();
}

void LedPanel::Refresh()
{
    if (frame_.isNull() || !isVisible())
        return;
    // Another height lays the LEDs out anew.
    if (Picture().Height() != rows_) {
        MakeSprites();
        return;
    }
    QRect changed;
    const auto rowBytes = static_cast<std::size_t>(pitch_) * 4;
    for (int column = 0; column < columns_; ++column) {
        const int source = PictureColumn(column);
        for (int row = 0; row < rows_; ++row) {
            const std::uint8_t lit = source >= 0 ? Picture().GetPixel(source, row) : 0;
            std::uint8_t &shown = shown_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) +
                                         static_cast<std::size_t>(row)];
            if (shown == lit)
                continue;
            shown = lit;
            // A plain copy of the LED's rows into the frame.
            const QImage &sprite = sprites_[lit];
            for (int y = 0; y < pitch_; ++y)
                std::memcpy(frame_.scanLine(pitch_ * row + y) + static_cast<std::size_t>(pitch_ * column) * 4,
                            sprite.constScanLine(y), rowBytes);
            changed |= QRect(pitch_ * column, pitch_ * row, pitch_, pitch_);
        }
    }
    if (!changed.isEmpty())
        update(changed.translated(origin_));
}

void LedPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect frameArea(origin_, frame_.size());
    for (const QRect &around : QRegion(event->rect()).subtracted(frameArea))
        painter.fillRect(around, PanelColour);
    const QRect shown = event->rect() & frameArea;
    painter.drawImage(shown.topLeft(), frame_, shown.translated(-origin_));
}
