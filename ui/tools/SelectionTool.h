// "Auswahl": dragging spans the selected rectangle; dragging the selection or a floating piece moves
// it; a click outside puts a floating piece down and drops the selection.
#pragma once

#include "widgets/GridTool.h"

class CellSelection;

class SelectionTool : public GridTool {
public:
    explicit SelectionTool(CellSelection &selection) : selection_(selection) {}

    void Press(const GridPointer &pointer) override;
    void Move(const GridPointer &pointer) override;
    void Release(const GridPointer &pointer) override;
    void Cancel() override;
    bool IsDragging() const override { return drag_ != Drag::None; }
    void AddPreview(ToolPreview &) const override {}

private:
    enum class Drag { None, Spanning, Moving };

    CellSelection &selection_;
    Drag drag_ = Drag::None;
    QPoint anchor_; // where the drag began
    QPoint last_;   // the cell the drag has reached
};
