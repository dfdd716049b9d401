// Fuzz target: arbitrary text read as Data lines. It must never crash, and every text it accepts
// must give a picture whose text, read again under the same options, gives the same picture.
// Input: one byte options (bits: mirror, trim, mirror bits, column order), then the text.
#include "DataParser.h"
#include "PackedColumns.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const DataOptions options{bool(data[0] & 1), bool(data[0] & 2), bool(data[0] & 4), bool(data[0] & 8)};
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    const DataParseResult first = ParseDataText(text, options);
    if (!first.ok) {
        if (first.error.empty() || first.errorLine < 0)
            std::abort();
        return 0;
    }
    const int width = first.picture.Width();
    if (width < 1 || width > TBitImage::MaxWidth)
        std::abort();
    // Trim would drop empty columns at the ends, so the text is made without it.
    DataOptions untrimmed = options;
    untrimmed.trim = false;
    const DataParseResult again = ParseDataText(BuildDataText(first.picture, untrimmed), untrimmed);
    if (!again.ok || !PackedColumns(first.picture).Holds(again.picture))
        std::abort();
    return 0;
}
