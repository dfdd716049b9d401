// Where a pixel goes, shown both ways: for the cell under the pointer, the line, byte and digit it is
// written in (for the status panel, and the line to light up in the output); for a line clicked in
// the output, the column to frame on the grid.
#pragma once

#include "text/DataText.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class CellPlaceGuide : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The pointer is over the cell; true when it is another cell than before, whose place is then
    // to be shown.
    bool Enter(QPoint cell);
    // Tells where the hovered cell is written, in a text whose lines from firstLine on hold the
    // range's columns: after entering the cell, or after the picture or the options changed.
    void Refresh(ColumnRange range, int firstLine, const DataOptions &options, int height);
    // The pointer left the grid.
    void ForgetHover();

    void MarkColumn(int column) { markedColumn_ = column; }
    void ClearColumnMark() { markedColumn_ = -1; }
    // The marked column's frame on the grid seen from the first visible column; empty for none.
    QRect ColumnMarkArea(int firstVisible, int height) const;

signals:
    // "Zeile 3, Byte 1, Stelle 5", "weggekürzt", or empty when no cell is hovered.
    void PlaceChanged(const QString &text);
    // The output line (counted from 0) that holds the hovered cell; -1 for none.
    void LineChanged(int line);

private:
    QPoint hoveredCell_{-1, -1};
    int markedColumn_ = -1;
};
