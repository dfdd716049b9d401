// The selected cells of the shown frame, and the piece that floats over the picture while it is
// moved or after it was pasted. Lifting, moving and putting a piece down are one step, made when
// it goes down; until then the picture is unchanged and the grid shows the piece over it.
#pragma once

#include "model/CellPiece.h"
#include "widgets/GridTool.h"

#include <QObject>
#include <QRect>

class PictureDocument;

class CellSelection : public QObject {
    Q_OBJECT

public:
    explicit CellSelection(PictureDocument &document);

    // The selected cells, or where the floating piece lies (which may reach beyond the picture);
    // empty for none.
    QRect Area() const { return area_; }
    bool HasArea() const { return !area_.isEmpty(); }
    bool IsFloating() const { return floating_; }
    // The step putting the floating piece down will be ("Einfügen", "Verschieben"); empty for none.
    QString PendingStep() const;

    // The cells of the area (corners in order) within the picture are selected; a floating piece
    // goes down first.
    void Select(const QRect &area);
    void SelectAll();
    // The selection and a floating piece go; the picture stays as it is.
    void Drop();

    // The floating piece, or the selected cells.
    CellPiece Cells() const;
    // The selected cells float, to be moved; they leave clear cells behind once the piece goes down.
    void Lift();
    // A piece floats at the place, as pasted; a piece floating before goes down first.
    void Float(const CellPiece &piece, QPoint at);
    // The piece moves by the offset, lifted first when the selection was not floating yet.
    void MoveBy(QPoint offset);
    // The floating piece goes down where it lies, as one step with its lifting; its cells beyond the
    // picture are left out, and a notice says how many columns.
    void Place();
    // The selected cells are cleared, as one step of the given name.
    void ClearCells(const QString &name);
    // The selection, or without one the whole frame, turned over: one step; a floating piece goes
    // down first.
    void FlipLeftRight();
    void FlipTopBottom();

    // The floating piece over the cells it was lifted from, and the dashed frame.
    void AddPreview(ToolPreview &preview) const;

signals:
    void Changed();
    void Notice(const QString &notice);

private:
    void Flip(bool leftRight);
    // The piece's cells where it lies, after the cells it was lifted from clear.
    CellValues PieceCells() const;
    QRect PictureArea() const;

    PictureDocument &document_;
    QRect area_;
    bool floating_ = false;
    CellPiece piece_;
    QRect liftedFrom_; // empty for a pasted piece
};
