// "Füllen": the left button sets the 4-connected region of clear cells around the cell clicked, the
// right one clears the region of set cells; one step each.
#pragma once

#include "widgets/GridTool.h"

class PictureDocument;

class FillTool : public GridTool {
public:
    explicit FillTool(PictureDocument &document) : document_(document) {}

    void Press(const GridPointer &pointer) override;
    void Move(const GridPointer &) override {}
    void Release(const GridPointer &) override {}
    void Cancel() override {}
    bool IsDragging() const override { return false; }
    void AddPreview(ToolPreview &) const override {}

private:
    PictureDocument &document_;
};
