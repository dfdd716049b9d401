// The image rules shared by both programs.
#include "image/ImageRules.h"

#include "model/Frame.h"

// Blends the channel with white in proportion to alpha, adding 127 so the division rounds to the
// nearest value: alpha 255 keeps the channel, alpha 0 gives (65025 + 127) / 255 = 255, and black
// at alpha 128 gives 32512 / 255 = 127.
std::uint8_t OverWhite(std::uint8_t channel, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

std::string WhatIsCut(long long imageWidth, long long imageHeight, bool moreFrames, int rows)
{
    std::string cut;
    // The column limit is always TBitImage::MaxWidth, whatever rows is. Each later part is joined
    // with ", " only when an earlier part is already there.
    if (imageWidth > TBitImage::MaxWidth)
        cut = "nur die linken " + std::to_string(TBitImage::MaxWidth) + " von " + std::to_string(imageWidth) +
              " Spalten";
    if (imageHeight > rows)
        cut += (cut.empty() ? "" : ", ") + std::string("nur die oberen ") + std::to_string(rows) + " von " +
               std::to_string(imageHeight) + " Zeilen";
    if (moreFrames)
        cut += (cut.empty() ? "" : ", ") + std::string("nur die ersten ") + std::to_string(MostFrames) +
               " Bilder";
    return cut;
}

std::string CutNotice(long long imageWidth, long long imageHeight, bool moreFrames, int rows)
{
    const std::string cut = WhatIsCut(imageWidth, imageHeight, moreFrames, rows);
    // When nothing is cut, the empty string comes back as it is rather than as a sentence.
    return cut.empty() ? cut : "Übernommen: " + cut + ".";
}
