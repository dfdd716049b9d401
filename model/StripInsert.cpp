// Puts a rendered strip into the picture: how wide the picture becomes, what falls off its end, and
// which cells the strip sets or replaces, so that the dialog can tell all this before inserting.
#include "model/StripInsert.h"

#include "model/TBitImage.h"

#include <algorithm>

int WidthWithStrip(int pictureWidth, int stripWidth, const StripPlacement &placement)
{
    if (!placement.fitWidth)
        return pictureWidth;
    // Computed wide, so that a far first column cannot overflow.
    return std::max(pictureWidth, PictureWidthFor(static_cast<long long>(placement.first) + stripWidth));
}

int ColumnsCut(int pictureWidth, int stripWidth, const StripPlacement &placement)
{
    const long long end = static_cast<long long>(placement.first) + stripWidth;
    const long long width = WidthWithStrip(pictureWidth, stripWidth, placement);
    return static_cast<int>(std::clamp<long long>(end - width, 0, stripWidth));
}

void InsertStrip(TBitImage &picture, const TBitImage &strip, const StripPlacement &placement)
{
    picture.SetWidth(WidthWithStrip(picture.Width(), strip.Width(), placement));
    const int end = static_cast<int>(
        std::min<long long>(picture.Width(), static_cast<long long>(placement.first) + strip.Width()));
    for (int x = std::max(0, placement.first); x < end; ++x)
        for (int y = 0; y < picture.Height(); ++y) {
            const std::uint8_t cell = strip.GetPixel(x - placement.first, y);
            if (placement.replace || cell)
                picture.SetPixel(x, y, cell);
        }
}
