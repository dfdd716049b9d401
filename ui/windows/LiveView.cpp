// The live view follows the same announcements as the grid; the link merges what comes faster than
// the board takes it, so each one only hands over the picture and the grid's first column.
#include "windows/LiveView.h"

#include "document/PictureDocument.h"
#include "widgets/GridView.h"
#include "windows/LivePortDialog.h"

#include <QAction>
#include <QScrollBar>

LiveView::LiveView(const PictureDocument &document, const GridView &grid, QAction &item, QWidget *window)
    : document_(document), grid_(grid), item_(item), window_(window)
{
    item_.setCheckable(true);
    connect(&item_, &QAction::triggered, this, &LiveView::Switch);
    connect(&link_, &LiveLink::StatusChanged, this, &LiveView::Notice);
    connect(&link_, &LiveLink::GaveUp, this, [this] { item_.setChecked(false); });
    connect(&document_, &PictureDocument::CellsChanged, this, &LiveView::Refresh);
    connect(&document_, &PictureDocument::WidthChanged, this, &LiveView::Refresh);
    connect(&document_, &PictureDocument::FramesChanged, this, &LiveView::Refresh);
    connect(&document_, &PictureDocument::CurrentFrameChanged, this, &LiveView::Refresh);
    connect(grid_.ScrollBar(), &QScrollBar::valueChanged, this, &LiveView::Refresh);
}

void LiveView::SetBrightness(int brightness)
{
    if (link_.IsOn())
        link_.SetBrightness(brightness);
}

void LiveView::Switch(bool on)
{
    if (!on) {
        link_.End();
        return;
    }
    LivePortDialog chooser(window_);
    if (chooser.exec() != QDialog::Accepted) {
        item_.setChecked(false);
        return;
    }
    link_.Open(chooser.Port());
    Refresh();
}

void LiveView::Refresh()
{
    if (link_.IsOn())
        link_.Show(document_.Picture(), grid_.FirstVisibleColumn());
}
