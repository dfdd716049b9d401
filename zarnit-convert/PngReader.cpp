// Decoding PNG row by row, so that only the rows that become cells are decoded.
#include "PngReader.h"

#include "ImageLimits.h"

#include <spng.h>

#include <algorithm>
#include <memory>

namespace {

std::string PngError(int code)
{
    switch (code) {
    case SPNG_ECHUNK_CRC:
        return "PNG beschädigt: eine Prüfsumme stimmt nicht";
    case SPNG_IO_EOF:
    case SPNG_EOF:
    case SPNG_EBUFSIZ:
    case SPNG_EIDAT_TOO_SHORT:
        return "PNG unvollständig: die Datei endet zu früh";
    case SPNG_EWIDTH:
    case SPNG_EHEIGHT:
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT:
        return NoPixels();
    default:
        return "PNG beschädigt (libspng-Fehler " + std::to_string(code) + ")";
    }
}

struct ContextFree {
    void operator()(spng_ctx *context) const { spng_ctx_free(context); }
};

} // namespace

ImageReadResult ReadPng(const std::vector<std::uint8_t> &bytes)
{
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context)
        return {{}, "kein Speicher für den PNG-Leser"};
    // Text and other side chunks are no reason to hold much memory.
    spng_set_chunk_limits(context.get(), 1 << 24, 1 << 26);
    spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    spng_ihdr header{};
    if (const int error = spng_get_ihdr(context.get(), &header))
        return {{}, PngError(error)};
    if (header.width > static_cast<std::uint32_t>(TBitImage::MaxWidth))
        return {{}, TooWide(header.width)};

    ImageReadResult result;
    DecodedImage &image = result.image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(std::min<std::uint32_t>(header.height, 1u << 30));
    image.rows = std::min(image.height, TBitImage::Height);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(image.width);
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.rows));
    // Grey without transparency (black-and-white drawings are) decodes much faster as grey than as
    // RGBA; its rows are widened here.
    spng_trns transparency{};
    const bool plainGrey = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE && header.bit_depth <= 8 &&
                           spng_get_trns(context.get(), &transparency) != 0;
    const int format = plainGrey ? SPNG_FMT_G8 : SPNG_FMT_RGBA8;
    const std::size_t decodedBytes = plainGrey ? static_cast<std::size_t>(image.width) : rowBytes;
    if (const int error =
            spng_decode_image(context.get(), nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return {{}, PngError(error)};
    // Rows past the top 32 go to a scratch row; an interlaced image passes over the top rows more
    // than once, so it is read to its end, a plain one only as far as needed.
    std::vector<std::uint8_t> scratch(rowBytes);
    const bool interlaced = header.interlace_method != 0;
    // Grey rows are decoded into the first quarter of their RGBA row and widened in place, from
    // the right so that nothing is overwritten before it is read.
    const auto widen = [&](std::uint8_t *row) {
        for (int x = image.width - 1; x >= 0; --x) {
            const std::uint8_t grey = row[x];
            std::uint8_t *pixel = row + 4 * static_cast<std::size_t>(x);
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
    };
    for (;;) {
        spng_row_info row{};
        int error = spng_get_row_info(context.get(), &row);
        if (error == SPNG_EOI)
            break;
        if (!error) {
            const bool kept = row.row_num < static_cast<std::uint32_t>(image.rows);
            if (!kept && !interlaced)
                break;
            std::uint8_t *out = kept ? image.rgba.data() + row.row_num * rowBytes : scratch.data();
            error = spng_decode_row(context.get(), out, decodedBytes);
            // An interlaced image fills a row over several passes: it is widened once complete.
            if ((!error || error == SPNG_EOI) && plainGrey && kept && !interlaced)
                widen(out);
        }
        if (error == SPNG_EOI)
            break;
        if (error)
            return {{}, PngError(error)};
    }
    if (plainGrey && interlaced)
        for (int y = 0; y < image.rows; ++y)
            widen(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes);
    return result;
}
