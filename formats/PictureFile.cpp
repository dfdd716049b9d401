// The table of picture files and the encoder of each.
#include "formats/PictureFile.h"

#include "formats/GifFile.h"
#include "formats/StillPictureFiles.h"
#include "text/TextSpelling.h"

#include <algorithm>

namespace {

// Only ASCII letters are raised, so the bytes of a UTF-8 character pass unchanged; for example,
// "gif" becomes "GIF" in the messages below.
std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The file name without its folder.
std::string_view FileName(std::string_view path)
{
    // Only '/' counts as a folder separator, so a path that uses another separator stays whole and
    // its last dot is still searched in all of it.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

// The table's extensions are distinct and lower case. PictureFileKindNamed depends on that,
// because it lowers only the asked-for extension and returns the first kind that matches.
const std::array<PictureFileKind, 4> PictureFileKinds = {{
    {PictureFormat::Png, "png", "PNG-Bild", false},
    {PictureFormat::Pbm, "pbm", "PBM-Bild", false},
    {PictureFormat::Xbm, "xbm", "XBM-Bild", false},
    {PictureFormat::Gif, "gif", "GIF-Animation", true},
}};

const PictureFileKind *PictureFileKindNamed(std::string_view extension)
{
    for (const PictureFileKind &kind : PictureFileKinds) {
        const std::string_view own = kind.extension;
        // The sizes are compared first, so std::equal never reads past the asked-for extension.
        // For example, "PNG" matches "png", while "pn" and "" match nothing.
        if (own.size() == extension.size() && std::equal(own.begin(), own.end(), extension.begin(),
                                                         [](char a, char b) { return a == Lower(b); }))
            return &kind;
    }
    return nullptr;
}

const PictureFileKind *PictureFileKindOf(std::string_view path)
{
    const std::string_view name = FileName(path);
    // Only the last dot of the file name counts. So "archiv.tar.gif" is a GIF, "a.b/bild" has no
    // extension, and "bild." asks for the empty extension, which names no kind.
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? nullptr : PictureFileKindNamed(name.substr(dot + 1));
}

std::string FramesDoNotFit(const PictureFileKind &kind, std::size_t frames)
{
    // One or no frame fits every kind, and any number of frames fits a kind that holds frames.
    if (kind.holdsFrames || frames <= 1)
        return {};
    return "Die Bildfolge hat " + std::to_string(frames) + " Bilder, eine " + Upper(kind.extension) +
           "-Datei fasst nur eines. Alle Bilder speichert ein GIF (Dateiname mit der Endung .gif).";
}

std::string DataFramesDoNotFit(const PictureFileKind &kind, std::size_t frames)
{
    if (kind.holdsFrames || frames <= 1)
        return {};
    return "die Data-Zeilen haben " + std::to_string(frames) +
           " Bilder; sie passen nur in ein GIF (AUSGABE.gif)";
}

EncodedPictureFile EncodePictureFile(const Frames &frames, const PictureFileKind &kind, std::string_view path)
{
    EncodedPictureFile encoded;
    encoded.error = FramesDoNotFit(kind, frames.size());
    if (!encoded.error.empty())
        return encoded;
    // Only the first frame is taken for the kinds of one picture; the GIF encoder takes all of the
    // frames.
    const TBitImage &picture = frames.front().picture;
    switch (kind.format) {
    case PictureFormat::Png:
        encoded.bytes = PngBytes(picture);
        break;
    case PictureFormat::Pbm:
        encoded.bytes = PbmBytes(picture);
        break;
    case PictureFormat::Xbm:
        encoded.bytes = XbmBytes(picture, XbmNameOf(path));
        break;
    case PictureFormat::Gif:
        encoded.bytes = GifBytes(frames);
        break;
    }
    // Any encoder that returns no bytes counts as failed. The message names GIF for the kind that
    // holds frames and the upper-case extension for the others.
    if (encoded.bytes.empty())
        encoded.error = kind.holdsFrames
                            ? "Das GIF lässt sich nicht erzeugen."
                            : "Das Bild lässt sich nicht als " + Upper(kind.extension) + " schreiben.";
    return encoded;
}

std::string XbmNameOf(std::string_view path)
{
    std::string_view base = FileName(path);
    // find_last_of gives npos when there is no dot, and min then keeps the whole name. For
    // example, "Pfeil.v2.xbm" leaves "Pfeil.v2", which becomes "Pfeil_v2".
    base = base.substr(0, std::min(base.size(), base.find_last_of('.')));
    std::string name;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const auto c = static_cast<unsigned char>(base[i]);
        // The bytes 0x80 to 0xBF only continue a UTF-8 character, so skipping them gives each
        // character a single '_', and lead bytes of 0xF0 and above give two.
        if (IsLetter(base[i]) || IsDigit(base[i]))
            name += static_cast<char>(c);
        else if ((c & 0xC0) != 0x80)
            // One '_' a character, whatever its length in UTF-8; two for one beyond 16 bits, which
            // takes two units of UTF-16 as the window's file names do.
            name += c >= 0xF0 ? "__" : "_";
    }
    // For example, "3d.xbm" gives "_3d", and ".xbm" leaves an empty base, which gives "_".
    if (name.empty() || IsDigit(name.front()))
        name.insert(0, 1, '_');
    return name;
}
