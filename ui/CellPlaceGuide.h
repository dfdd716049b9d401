// Where a pixel goes, shown both ways: for the cell under the pointer, the status panel names its
// line, byte and digit and the output window lights that line; for a line clicked in the output
// window, the grid frames its column.
#pragma once

#include "DataText.h"

#include <QPoint>
#include <QRect>

class QLabel;
class TBitImage;
class TForm4;

class CellPlaceGuide {
public:
    CellPlaceGuide(QLabel *placePanel, TForm4 *output) : placePanel_(placePanel), output_(output) {}

    // The pointer is over the cell; true when it is another cell than before, whose place is then
    // to be shown.
    bool Enter(QPoint cell);
    // Shows where the hovered cell is written: after entering it, or after the picture or the
    // options changed.
    void Refresh(const TBitImage &picture, const DataOptions &options);
    // The pointer left the grid.
    void ForgetHover();

    // The column the output line (counted from 0) holds, now marked; -1 for a line there is not.
    int MarkColumnOfLine(const TBitImage &picture, int line, const DataOptions &options);
    void ClearColumnMark() { markedColumn_ = -1; }
    // The marked column's frame on the grid seen from the first visible column; empty for none.
    QRect ColumnMarkArea(int firstVisible) const;

private:
    QLabel *placePanel_;
    TForm4 *output_;
    QPoint hoveredCell_{-1, -1};
    int markedColumn_ = -1;
};
