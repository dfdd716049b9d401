// What the grid view hands the pointer to: the active drawing tool. Each tool changes the picture
// only through the document, one step at a time, and tells what to show over the picture meanwhile.
#pragma once

#include "model/CellValue.h"

#include <QPoint>
#include <QRect>

// The pointer over the grid, in the picture's cells.
struct GridPointer {
    // The cell under the pointer; off the grid, the nearest cell on screen, so that a shape's end
    // stays within the cells shown.
    QPoint cell;
    bool onGrid = false;
    Qt::MouseButton button = Qt::NoButton; // pressed or released
    Qt::MouseButtons buttons;              // held during a move
    Qt::KeyboardModifiers modifiers;
};

// What a tool shows over the picture: cells as they will be, and a dashed frame around cells.
struct ToolPreview {
    CellValues cells;
    QRect frame; // in cells; empty for none
};

class GridTool {
public:
    virtual ~GridTool() = default;
    virtual void Press(const GridPointer &pointer) = 0;
    virtual void Move(const GridPointer &pointer) = 0;
    virtual void Release(const GridPointer &pointer) = 0;
    // A drag in progress ends without a change; the moves and the release of its button are then
    // ignored.
    virtual void Cancel() = 0;
    // Whether a drag is in progress, which Escape would cancel.
    virtual bool IsDragging() const = 0;
    virtual void AddPreview(ToolPreview &preview) const = 0;
};
