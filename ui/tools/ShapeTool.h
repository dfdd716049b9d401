// The tools that span a shape from press to release: a line, a rectangle, an ellipse. The left
// button sets the shape's cells, the right one clears them; the grid shows the shape while it is
// dragged, and the release makes it one step. With Shift, a line keeps to 0, 45 or 90 degrees and a
// box is a square.
#pragma once

#include "model/CellShapes.h"
#include "widgets/GridTool.h"

#include <QString>

#include <utility>

class PictureDocument;

class ShapeTool : public GridTool {
public:
    void Press(const GridPointer &pointer) override;
    void Move(const GridPointer &pointer) override;
    void Release(const GridPointer &pointer) override;
    void Cancel() override { dragging_ = false; }
    bool IsDragging() const override { return dragging_; }
    void AddPreview(ToolPreview &preview) const override;

protected:
    ShapeTool(PictureDocument &document, QString name, ShapeConstraint constraint)
        : document_(document), name_(std::move(name)), constraint_(constraint)
    {
    }
    virtual CellPoints Shape(CellPoint start, CellPoint end) const = 0;

private:
    void Follow(const GridPointer &pointer);
    CellValues Cells() const;

    PictureDocument &document_;
    QString name_;
    ShapeConstraint constraint_;
    bool dragging_ = false;
    Qt::MouseButton button_ = Qt::NoButton;
    CellPoint start_;
    CellPoint end_;
};

// "Linie": a straight line of cells.
class LineTool : public ShapeTool {
public:
    explicit LineTool(PictureDocument &document);

protected:
    CellPoints Shape(CellPoint start, CellPoint end) const override { return LineCells(start, end); }
};

// "Rechteck" and "Gefülltes Rechteck": the outline or the whole rectangle spanned.
class RectangleTool : public ShapeTool {
public:
    RectangleTool(PictureDocument &document, bool filled);

protected:
    CellPoints Shape(CellPoint start, CellPoint end) const override;

private:
    bool filled_;
};

// "Ellipse" and "Gefüllte Ellipse": the ellipse inside the rectangle spanned.
class EllipseTool : public ShapeTool {
public:
    EllipseTool(PictureDocument &document, bool filled);

protected:
    CellPoints Shape(CellPoint start, CellPoint end) const override;

private:
    bool filled_;
};
