// "Stift": the left button sets the cells the pointer passes over, the right one clears them; the
// cells of one stroke, from press to release, are one step.
#pragma once

#include "widgets/GridTool.h"

class PictureDocument;

class PenTool : public GridTool {
public:
    explicit PenTool(PictureDocument &document) : document_(document) {}

    void Press(const GridPointer &) override {}
    void Move(const GridPointer &pointer) override;
    void Release(const GridPointer &pointer) override;
    // Another tool taken while the button is held: the stroke so far is a step of its own.
    void Cancel() override;
    bool IsDragging() const override { return false; }
    void AddPreview(ToolPreview &) const override {}

private:
    // Both buttons held draw nothing.
    void Draw(const GridPointer &pointer, bool set, bool clear);

    PictureDocument &document_;
};
