// Telling the image formats apart by their first bytes, so that standard input and a file with any
// name are read alike, and how much of an image the command line keeps.
#include "zarnit-convert/DecodedImage.h"

#include "model/TBitImage.h"
#include "zarnit-convert/NetpbmReader.h"
#include "zarnit-convert/PngReader.h"

#include <algorithm>
#include <cstring>

ImageReadResult ReadImage(const std::vector<std::uint8_t> &bytes, int pictureRows)
{
    if (bytes.empty())
        return {{}, "Die Datei ist leer"};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
        return ReadPng(bytes, pictureRows);
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6')
        return ReadNetpbm(bytes, pictureRows);
    return {{}, "kein PNG-, kein GIF- und kein Netpbm-Bild (PBM, PGM, PPM)"};
}

int KeptColumns(long long width) { return static_cast<int>(std::min<long long>(width, TBitImage::MaxWidth)); }

int KeptRows(long long height, int pictureRows)
{
    return static_cast<int>(std::min<long long>(height, pictureRows));
}
