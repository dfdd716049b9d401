// Encoding the picture as PNG (libspng) and PBM.
#include "PictureWriter.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Rows of one bit a pixel, the leftmost in the high bit, padded to whole bytes; a bit is 1 where
// the cell has the given value.
std::vector<unsigned char> PackedRows(const TBitImage &picture, std::uint8_t marked)
{
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.Width()) + 7) / 8;
    std::vector<unsigned char> rows(rowBytes * TBitImage::Height, 0);
    for (int y = 0; y < TBitImage::Height; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((picture.GetPixel(x, y) != 0) == (marked != 0))
                rows[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return rows;
}

struct ContextFree {
    void operator()(spng_ctx *context) const { spng_ctx_free(context); }
};

} // namespace

std::string PngBytes(const TBitImage &picture)
{
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return {};
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.Width());
    header.height = TBitImage::Height;
    header.bit_depth = 1;
    header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    spng_set_ihdr(context.get(), &header);
    // In a grey PNG a 1 is white: the clear cells.
    std::vector<unsigned char> rows = PackedRows(picture, 0);
    if (spng_encode_image(context.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        return {};
    std::size_t size = 0;
    int error = 0;
    std::unique_ptr<void, decltype(&std::free)> buffer(spng_get_png_buffer(context.get(), &size, &error),
                                                       &std::free);
    if (!buffer || error)
        return {};
    return std::string(static_cast<const char *>(buffer.get()), size);
}

std::string PbmBytes(const TBitImage &picture)
{
    // In a PBM a 1 is black: the set cells.
    const std::vector<unsigned char> rows = PackedRows(picture, 1);
    return "P4\n" + std::to_string(picture.Width()) + " " + std::to_string(TBitImage::Height) + "\n" +
           std::string(rows.begin(), rows.end());
}
