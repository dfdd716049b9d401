// The enlarged grid of the shown frame: the canvas it is painted into, the scroll bar under it, the
// painter, the place guide with its column mark, and the way from a pointer position to a cell. It
// hands the pointer to the active tool and shows what the tool previews.
#pragma once

#include "widgets/CellPlaceGuide.h"
#include "widgets/GridPainter.h"

#include <QObject>
#include <QPoint>

class ClientCanvas;
class GridTool;
class PictureDocument;
class QScrollBar;
struct GridPointer;

class GridView : public QObject {
    Q_OBJECT

public:
    // The scroll bar is made on the canvas, under the grid.
    GridView(ClientCanvas &canvas, const PictureDocument &document);

    ClientCanvas &Canvas() { return canvas_; }
    const ClientCanvas &Canvas() const { return canvas_; }
    QScrollBar *ScrollBar() const { return scrollBar_; }
    CellPlaceGuide &PlaceGuide() { return placeGuide_; }
    int FirstVisibleColumn() const;
    // The scroll bar's range follows the picture's width.
    void FollowWidth();

    // The tool the pointer goes to (none: the pointer only shows where it is).
    void SetTool(GridTool *tool) { tool_ = tool; }
    // The frame beneath shows faintly under the shown one.
    void SetOnionSkin(bool shown) { onionSkin_ = shown; }
    bool OnionSkin() const { return onionSkin_; }
    void SetPaintEverything(bool everything) { painter_.SetPaintEverything(everything); }

    // The pointer over the client area, in client pixels.
    void PointerPressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void PointerMoved(Qt::MouseButtons buttons, QPoint position, Qt::KeyboardModifiers modifiers);
    void PointerReleased(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);

    // Paints the shown frame with the tool's preview over it, the column mark and the dashed frame.
    void Paint();
    // Marks the column, scrolled into the middle of the view when it is out of it.
    void MarkColumn(int column);
    void ClearColumnMark();

signals:
    // The pointer is over a cell on screen, or left the cells.
    void CellHovered(QPoint cell);
    void HoverLeft();

private:
    GridPointer PointerAt(QPoint position, Qt::KeyboardModifiers modifiers);

    ClientCanvas &canvas_;
    const PictureDocument &document_;
    QScrollBar *scrollBar_;
    GridPainter painter_;
    CellPlaceGuide placeGuide_;
    GridTool *tool_ = nullptr;
    bool onionSkin_ = false;
    // The shown frame with the preview's cells in it, kept to reuse its memory.
    TBitImage previewed_;
};
