// Decoding PNG row by row, so that only the rows that become cells are decoded.
#include "zarnit-convert/PngReader.h"

#include "zarnit-convert/ImageLimits.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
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

ImageReadResult ReadPng(const std::vector<std::uint8_t> &bytes, int pictureRows)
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
    if (header.width > static_cast<std::uint32_t>(LargestImageWidth))
        return {{}, TooWide(header.width)};
    const bool interlaced = header.interlace_method != 0;
    const long long pixels = static_cast<long long>(header.width) * header.height;
    if (interlaced && pixels > MostInterlacedPixels)
        return {{}, TooManyInterlacedPixels(pixels)};

    ImageReadResult result;
    DecodedImage &image = result.image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(std::min<std::uint32_t>(header.height, 1u << 30));
    image.columns = KeptColumns(image.width);
    image.rows = KeptRows(image.height, pictureRows);
    // Grey without transparency (black-and-white drawings are) decodes much faster as grey than as
    // RGBA; its pixels are widened as they are kept.
    spng_trns transparency{};
    const bool plainGrey = header.color_type == SPNG_COLOR_TYPE_GRAYSCALE && header.bit_depth <= 8 &&
                           spng_get_trns(context.get(), &transparency) != 0;
    // 16 bits a channel are rounded to 8 here, as the window's reader rounds them, not cut.
    const bool wide = header.bit_depth == 16;
    const int format = plainGrey ? SPNG_FMT_G8 : wide ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
    const std::size_t pixelBytes = plainGrey ? 1 : wide ? 8 : 4;
    const std::size_t decodedBytes = pixelBytes * static_cast<std::size_t>(image.width);
    if (const int error =
            spng_decode_image(context.get(), nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
        return {{}, PngError(error)};
    // The decoder fills whole rows: the kept rows are decoded into rows of the image's whole width
    // and their kept columns taken afterwards; an interlaced image passes over them more than once,
    // so it is read to its end, a plain one only as far as needed. Rows past the kept ones go to a
    // scratch row.
    std::vector<std::uint8_t> decoded(decodedBytes * static_cast<std::size_t>(image.rows));
    std::vector<std::uint8_t> scratch(decodedBytes);
    for (;;) {
        spng_row_info row{};
        int error = spng_get_row_info(context.get(), &row);
        if (error == SPNG_EOI)
            break;
        if (!error) {
            const bool kept = row.row_num < static_cast<std::uint32_t>(image.rows);
            if (!kept && !interlaced)
                break;
            std::uint8_t *out = kept ? decoded.data() + row.row_num * decodedBytes : scratch.data();
            error = spng_decode_row(context.get(), out, decodedBytes);
        }
        if (error == SPNG_EOI)
            break;
        if (error)
            return {{}, PngError(error)};
    }
    image.rgba.resize(4 * static_cast<std::size_t>(image.columns) * static_cast<std::size_t>(image.rows));
    for (int y = 0; y < image.rows; ++y) {
        const std::uint8_t *from = decoded.data() + static_cast<std::size_t>(y) * decodedBytes;
        std::uint8_t *to = image.rgba.data() + 4 * static_cast<std::size_t>(y) * image.columns;
        for (int x = 0; x < image.columns; ++x, to += 4, from += pixelBytes) {
            if (plainGrey) {
                to[0] = to[1] = to[2] = from[0];
                to[3] = 255;
            } else if (wide) {
                for (int channel = 0; channel < 4; ++channel) {
                    std::uint16_t value;
                    std::memcpy(&value, from + 2 * channel, 2);
                    to[channel] = static_cast<std::uint8_t>((value * 255u + 32767u) / 65535u);
                }
            } else {
                std::copy(from, from + 4, to);
            }
        }
    }
    return result;
}
