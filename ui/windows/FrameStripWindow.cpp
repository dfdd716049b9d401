// The frame strip's window: the strip in a sideways scroll area that keeps the current frame in view.
#include "windows/FrameStripWindow.h"

#include "widgets/FrameStrip.h"
#include "widgets/NamedControl.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The window's size is set once here: the scroll area's height is fixed to fit the strip, and the
// width starts at 720 pixels and can change.
FrameStripWindow::FrameStripWindow(const Frames &frames, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrameStripWindow"));
    setWindowTitle(QStringLiteral("Bildleiste"));
    // Closing or hiding this window does not count toward ending the program when the other
    // windows are gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    strip_ = Named<FrameStrip>("FrameStrip", frames);
    area_ = new QScrollArea;
    area_->setWidget(strip_);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area is as tall as the strip, plus its frame above and below, plus a sideways scroll
    // bar, so the strip never needs to scroll up and down and the bar never covers it.
    area_->setFixedHeight(strip_->height() + 2 * area_->frameWidth() +
                          area_->horizontalScrollBar()->sizeHint().height());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(area_);
    resize(720, sizeHint().height());
}

void FrameStripWindow::ShowFrame(int frame)
{
    const QRect area = strip_->FrameRect(frame);
    // The area scrolls only as far as needed to show the frame's centre with half the frame's
    // width and 4 more pixels on either side; the vertical margin is 0 because the strip does not
    // scroll vertically.
    area_->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 4, 0);
}

void FrameStripWindow::hideEvent(QHideEvent *) { emit Hidden(); }
