// Paints the enlarged cells in the main grid's colours, only the columns exposed, so that a preview
// of a wide picture in the insert and import dialogs scrolls without redrawing it whole.
#include "widgets/CellPreview.h"

#include "widgets/GridPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

CellPreview::CellPreview(const TBitImage &picture, QWidget *parent) : QWidget(parent), picture_(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    PictureChanged();
}

void CellPreview::PictureChanged()
{
    setFixedSize(Pitch * picture_.Width() + 1, Pitch * picture_.Height() + 1);
    update();
}

QRect CellPreview::ColumnRect(int column) const { return QRect(Pitch * column, 0, Pitch + 1, height()); }

QScrollArea *CellPreview::InScrollArea(CellPreview *preview)
{
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("PreviewArea"));
    area->setWidget(preview);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setFixedHeight(Pitch * TBitImage::MaxHeight + 1 + 2 * area->frameWidth() +
                         area->horizontalScrollBar()->sizeHint().height());
    area->setMinimumWidth(600);
    return area;
}

void CellPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The main grid's colours.
    painter.fillRect(exposed, QColor(GridPainter::LineColour));
    const int first = std::max(0, exposed.left() / Pitch);
    const int last = std::min(picture_.Width() - 1, exposed.right() / Pitch);
    for (int x = first; x <= last; ++x)
        for (int y = 0; y < picture_.Height(); ++y)
            painter.fillRect(
                Pitch * x + 1, Pitch * y + 1, Pitch - 1, Pitch - 1,
                QColor(picture_.GetPixel(x, y) ? GridPainter::SetColour : GridPainter::ClearColour));
}
