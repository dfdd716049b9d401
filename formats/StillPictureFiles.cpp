// Encoding the picture as PNG (libspng), PBM and XBM.
#include "formats/StillPictureFiles.h"

#include "formats/BlackWhiteRows.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct ContextFree {
    void operator()(spng_ctx *context) const { spng_ctx_free(context); }
};

// An XBM's bits run from the lowest bit of a byte to the highest, where the packed rows begin at
// the highest.
std::uint8_t Reversed(std::uint8_t bits)
{
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (bits & (1u << bit))
            reversed = static_cast<std::uint8_t>(reversed | 0x80u >> bit);
    return reversed;
}

} // namespace

std::string PngBytes(const TBitImage &picture)
{
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        return {};
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(picture.Width());
    header.height = picture.Height();
    header.bit_depth = 1;
    header.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    spng_set_ihdr(context.get(), &header);
    // In a grey PNG a 1 is white: the clear cells.
    std::vector<std::uint8_t> rows = BlackWhiteRows(picture, false);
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
    const std::vector<std::uint8_t> rows = BlackWhiteRows(picture, true);
    return "P4\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n" +
           std::string(rows.begin(), rows.end());
}

std::string XbmBytes(const TBitImage &picture, const std::string &name)
{
    // In an XBM, too, a 1 is black.
    const std::vector<std::uint8_t> rows = BlackWhiteRows(picture, true);
    std::string text = "#define " + name + "_width " + std::to_string(picture.Width()) + "\n#define " + name +
                       "_height " + std::to_string(picture.Height()) + "\nstatic char " + name +
                       "_bits[] = {\n ";
    text.reserve(text.size() + rows.size() * 5 + rows.size() / 3 + 4);
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint8_t bits = Reversed(rows[i]);
        text += "0x";
        text += Digits[bits >> 4];
        text += Digits[bits & 0xF];
        if (i + 1 == rows.size())
            text += " };\n";
        else
            text += (i + 1) % 15 == 0 ? ",\n " : ",";
    }
    return text;
}
