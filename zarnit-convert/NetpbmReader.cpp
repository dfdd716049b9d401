// A small reader of the netpbm formats.
#include "zarnit-convert/NetpbmReader.h"

#include "zarnit-convert/ImageLimits.h"

#include <algorithm>
#include <optional>

namespace {

// Numbers are capped here, so a long run of digits cannot overflow: with value at most
// 1'000'000'000, value * 10 + 9 still fits in a long long. A width such as 99999999999 reads as
// 1'000'000'000 and is then refused as too wide.
constexpr long long LargestNumber = 1'000'000'000;

// Walks the header and plain samples in one pass over the bytes; at_ only moves forward.
class Scanner {
public:
    explicit Scanner(const std::vector<std::uint8_t> &bytes) : bytes_(bytes) {}

    // The next decimal number, past white space and comments; none when there is none.
    std::optional<long long> Number()
    {
        SkipSpaceAndComments();
        long long value = 0;
        std::size_t digits = 0;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
            value = std::min(LargestNumber, value * 10 + (bytes_[at_++] - '0'));
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }

    // A plain PBM's next pixel: a single 0 or 1, which need not stand apart from the next.
    std::optional<int> Bit()
    {
        SkipSpaceAndComments();
        if (at_ < bytes_.size() && (bytes_[at_] == '0' || bytes_[at_] == '1'))
            return bytes_[at_++] - '0';
        return std::nullopt;
    }

    // The raw pixels start after the one white space byte that ends the header.
    std::size_t RasterStart() const { return at_ + 1; }

private:
    void SkipSpaceAndComments()
    {
        while (at_ < bytes_.size()) {
            const std::uint8_t c = bytes_[at_];
            if (c == '#') {
                // A comment runs to the end of its line; the line break itself is skipped as white
                // space on the next pass.
                while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r')
                    ++at_;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                ++at_;
            } else {
                return;
            }
        }
    }

    const std::vector<std::uint8_t> &bytes_;
    // Starts past the two-byte magic number (P1 to P6), which ReadImage has already checked.
    std::size_t at_ = 2;
};

void SetGrey(std::uint8_t *pixel, std::uint8_t grey)
{
    pixel[0] = pixel[1] = pixel[2] = grey;
    pixel[3] = 255;
}

const char *Truncated() { return "Netpbm-Bild unvollständig: die Datei endet zu früh"; }

} // namespace

ImageReadResult ReadNetpbm(const std::vector<std::uint8_t> &bytes, int pictureRows)
{
    // ReadImage has already checked that bytes[1] is '1' to '6', so kind is 1 to 6.
    const int kind = bytes[1] - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const bool colour = kind == 3 || kind == 6;
    const bool raw = kind >= 4;
    Scanner scanner(bytes);
    const std::optional<long long> width = scanner.Number();
    const std::optional<long long> height = scanner.Number();
    // PBM headers carry no maximum, so 1 is used, which also passes the range check below.
    const std::optional<long long> maxValue = bitmap ? std::optional<long long>(1) : scanner.Number();
    if (!width || !height || !maxValue)
        return {{}, "Netpbm-Kopf unvollständig: Breite, Höhe oder Höchstwert fehlt"};
    if (*width == 0 || *height == 0)
        return {{}, NoPixels()};
    if (*width > LargestImageWidth)
        return {{}, TooWide(*width)};
    if (*maxValue < 1 || *maxValue > 65535)
        return {{}, "Netpbm-Höchstwert " + std::to_string(*maxValue) + " liegt nicht zwischen 1 und 65535"};

    ImageReadResult result;
    DecodedImage &image = result.image;
    image.width = static_cast<int>(*width);
    image.height = static_cast<int>(std::min<long long>(*height, 1 << 30));
    image.columns = KeptColumns(image.width);
    image.rows = KeptRows(image.height, pictureRows);
    image.rgba.assign(4 * static_cast<std::size_t>(image.columns) * static_cast<std::size_t>(image.rows), 0);
    // Rounds to the nearest 0 to 255 value. With max 3, sample 1 gives (255 + 1) / 3 = 85; with
    // max 1, sample 1 gives 255.
    const auto scale = [max = *maxValue](long long value) {
        return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
    };
    const int channels = colour ? 3 : 1;
    // Above 255 each raw sample takes two bytes, high byte first (see the read below).
    const std::size_t sampleBytes = *maxValue > 255 ? 2 : 1;
    // Raw PBM rows pack eight pixels a byte, padded to whole bytes: width 10 takes 2 bytes. A
    // 16-bit PPM of width 10 takes 10 * 3 * 2 = 60 bytes.
    const std::size_t rowBytes =
        bitmap ? (static_cast<std::size_t>(image.width) + 7) / 8 : image.width * channels * sampleBytes;
    const std::size_t start = scanner.RasterStart();
    // Only the kept rows must be present. Dividing the remaining bytes by rowBytes avoids
    // multiplying rows by rowBytes, and rowBytes is nonzero because width is at least 1.
    if (raw &&
        (start > bytes.size() || (bytes.size() - start) / rowBytes < static_cast<std::size_t>(image.rows)))
        return {{}, Truncated()};

    // A plain image is read sample by sample, the columns that are not kept too; a raw one only
    // where the kept pixels stand.
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < (raw ? image.columns : image.width); ++x) {
            // Samples of columns that are not kept are still parsed and checked, but they land
            // here and are dropped.
            std::uint8_t scratch[4];
            std::uint8_t *pixel =
                x < image.columns ? image.rgba.data() + 4 * (static_cast<std::size_t>(y) * image.columns + x)
                                  : scratch;
            const std::uint8_t *row = raw ? bytes.data() + start + y * rowBytes : nullptr;
            if (bitmap) {
                // In PBM, 1 is black.
                const std::optional<int> bit =
                    raw ? std::optional<int>((row[x / 8] >> (7 - x % 8)) & 1) : scanner.Bit();
                if (!bit)
                    return {{}, Truncated()};
                SetGrey(pixel, *bit ? 0 : 255);
                continue;
            }
            for (int channel = 0; channel < channels; ++channel) {
                std::optional<long long> sample;
                if (!raw) {
                    sample = scanner.Number();
                } else {
                    const std::uint8_t *at =
                        row + (static_cast<std::size_t>(x) * channels + channel) * sampleBytes;
                    sample = sampleBytes == 2 ? (at[0] << 8 | at[1]) : at[0];
                }
                if (!sample)
                    return {{}, Truncated()};
                // Raw and plain samples alike are refused above the header's maximum.
                if (*sample > *maxValue)
                    return {{},
                            "Netpbm-Wert " + std::to_string(*sample) + " liegt über dem Höchstwert " +
                                std::to_string(*maxValue)};
                pixel[channel] = scale(*sample);
            }
            // A grey sample fills red, green and blue alike.
            if (!colour)
                pixel[1] = pixel[2] = pixel[0];
            pixel[3] = 255;
        }
    return result;
}
