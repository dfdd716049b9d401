// Copying selected cells and pasting them back: inside Zarnit the piece keeps the place it was
// copied from; on the system clipboard it is a 1-bit image (set cells black) for other programs and
// for "aus ClipBoard". A paste takes the system clipboard's image when another program put one
// there since.
#pragma once

#include "model/CellPiece.h"

#include <QPoint>
#include <optional>

class PieceClipboard {
public:
    struct Pasted {
        CellPiece piece;
        std::optional<QPoint> copiedAt; // where it was copied from, when it is Zarnit's own copy
    };

    void Copy(const CellPiece &piece, QPoint from);
    // The piece to paste, or none when the clipboard holds no picture.
    std::optional<Pasted> Paste() const;

private:
    CellPiece copied_;
    QPoint copiedFrom_;
};
