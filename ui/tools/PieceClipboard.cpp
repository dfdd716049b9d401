#include "tools/PieceClipboard.h"

#include "io/MimeImage.h"
#include "io/PictureImage.h"

#include <QClipboard>
#include <QGuiApplication>

void PieceClipboard::Copy(const CellPiece &piece, QPoint from)
{
    copied_ = piece;
    copiedFrom_ = from;
    QGuiApplication::clipboard()->setImage(BlackWhiteImage(piece));
}

std::optional<PieceClipboard::Pasted> PieceClipboard::Paste() const
{
    const QImage image = DecodedPicture(QGuiApplication::clipboard()->mimeData());
    if (image.isNull())
        return std::nullopt;
    CellPiece piece = PieceOfImage(image);
    // The clipboard still holds Zarnit's own copy when its image gives back the very same cells.
    if (!copied_.IsEmpty() && piece == copied_)
        return Pasted{std::move(piece), copiedFrom_};
    return Pasted{std::move(piece), std::nullopt};
}
