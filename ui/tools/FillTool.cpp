#include "tools/FillTool.h"

#include "document/PictureDocument.h"
#include "model/CellShapes.h"

void FillTool::Press(const GridPointer &pointer)
{
    if (!pointer.onGrid || (pointer.button != Qt::LeftButton && pointer.button != Qt::RightButton))
        return;
    const std::uint8_t value = pointer.button == Qt::LeftButton ? 1 : 0;
    const TBitImage &picture = document_.Picture();
    // The left button fills clear cells, the right one set cells: a click on the other kind does nothing.
    if (picture.GetPixel(pointer.cell.x(), pointer.cell.y()) == value)
        return;
    document_.SetCells(WithValue(FillRegion(picture, {pointer.cell.x(), pointer.cell.y()}), value),
                       QStringLiteral("Füllen"));
}
