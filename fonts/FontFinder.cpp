// Fontconfig's view of the bitmap fonts. Debian's configuration hides every bitmap font from
// programs (70-no-bitmaps.conf), so the search takes a configuration of its own: the system's font
// folders and caches, and of their fonts only those that do not scale.
#include "fonts/FontFinder.h"

#include "model/TBitImage.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

struct PatternFree {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet *objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetFree {
    void operator()(FcFontSet *fonts) const { FcFontSetDestroy(fonts); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

std::string XmlText(const FcChar8 *text)
{
    std::string xml;
    for (const char *c = reinterpret_cast<const char *>(text); *c; ++c)
        switch (*c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        default:
            xml += *c;
        }
    return xml;
}

// An element of the configuration for each folder of the list, which is used up.
std::string FolderElements(FcStrList *folders, const std::string &element)
{
    std::string xml;
    if (!folders)
        return xml;
    while (const FcChar8 *folder = FcStrListNext(folders))
        xml += "<" + element + ">" + XmlText(folder) + "</" + element + ">";
    FcStrListDone(folders);
    return xml;
}

// Made once, on first use, and kept for the program's life.
FcConfig *BitmapFonts()
{
    static FcConfig *const config = [] {
        std::string xml = "<fontconfig>";
        if (FcConfig *system = FcInitLoadConfig()) {
            xml += FolderElements(FcConfigGetFontDirs(system), "dir");
            xml += FolderElements(FcConfigGetCacheDirs(system), "cachedir");
            FcConfigDestroy(system);
        }
        xml += "<selectfont><rejectfont><pattern><patelt name=\"scalable\"><bool>true</bool></patelt>"
               "</pattern></rejectfont></selectfont></fontconfig>";
        FcConfig *own = FcConfigCreate();
        if (own &&
            !(FcConfigParseAndLoadFromMemory(own, reinterpret_cast<const FcChar8 *>(xml.c_str()), FcFalse) &&
              FcConfigBuildFonts(own))) {
            FcConfigDestroy(own);
            own = nullptr;
        }
        return own;
    }();
    return config;
}

std::string StringOf(const FcPattern *font, const char *object)
{
    FcChar8 *value = nullptr;
    return FcPatternGetString(font, object, 0, &value) == FcResultMatch
               ? reinterpret_cast<const char *>(value)
               : std::string();
}

int IntegerOf(const FcPattern *font, const char *object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

int CharacterCount(const FcPattern *font)
{
    FcCharSet *characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch
               ? static_cast<int>(FcCharSetCount(characters))
               : 0;
}

// A bitmap font holds one size a file, or several (OTB).
std::vector<int> PixelSizes(const FcPattern *font)
{
    std::vector<int> sizes;
    double size = 0;
    for (int n = 0; FcPatternGetDouble(font, FC_PIXEL_SIZE, n, &size) == FcResultMatch; ++n)
        sizes.push_back(static_cast<int>(std::lround(size)));
    return sizes;
}

// What tells two fonts apart for the user: family, size in pixels, bold, italic. The files of one
// face in several character sets are one face.
using FaceKey = std::tuple<std::string, int, bool, bool>;

FaceKey KeyOf(const FcPattern *font, int pixelSize)
{
    return {StringOf(font, FC_FAMILY), pixelSize,
            IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) > FC_WEIGHT_MEDIUM,
            IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN};
}

std::vector<std::string> Families(const FcPattern *pattern)
{
    std::vector<std::string> families;
    FcChar8 *name = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        families.emplace_back(reinterpret_cast<const char *>(name));
    return families;
}

// Whether the font is of one of the families, named in any case.
bool OfFamily(const FcPattern *font, const std::vector<std::string> &families)
{
    for (const std::string &name : Families(font))
        for (const std::string &family : families)
            if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8 *>(name.c_str()),
                                   reinterpret_cast<const FcChar8 *>(family.c_str())) == 0)
                return true;
    return false;
}

// A pattern that finds this very file at this size, and a font like it should the file be gone.
std::string PatternFor(const FcPattern *font, int pixelSize)
{
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(StringOf(font, FC_FAMILY).c_str()));
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR));
    FcPatternAddInteger(pattern.get(), FC_SLANT, IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN));
    FcPatternAddString(pattern.get(), FC_FILE,
                       reinterpret_cast<const FcChar8 *>(StringOf(font, FC_FILE).c_str()));
    FcChar8 *text = FcNameUnparse(pattern.get());
    std::string unparsed = text ? reinterpret_cast<const char *>(text) : "";
    FcStrFree(text);
    return unparsed;
}

} // namespace

std::vector<InstalledPixelFont> InstalledPixelFonts()
{
    FcConfig *config = BitmapFonts();
    if (!config)
        return {};
    const Pattern any(FcPatternCreate());
    const ObjectSet objects(
        FcObjectSetBuild(FC_FAMILY, FC_PIXEL_SIZE, FC_WEIGHT, FC_SLANT, FC_FILE, FC_CHARSET, nullptr));
    const FontSet fonts(FcFontList(config, any.get(), objects.get()));
    if (!fonts)
        return {};
    // Ordered as the list is: by family, size, bold, italic.
    std::map<FaceKey, const FcPattern *> fullest;
    for (int i = 0; i < fonts->nfont; ++i)
        for (const int size : PixelSizes(fonts->fonts[i])) {
            const auto [kept, added] = fullest.try_emplace(KeyOf(fonts->fonts[i], size), fonts->fonts[i]);
            if (!added && CharacterCount(fonts->fonts[i]) > CharacterCount(kept->second))
                kept->second = fonts->fonts[i];
        }
    std::vector<InstalledPixelFont> list;
    for (const auto &[key, font] : fullest) {
        const auto &[family, size, bold, italic] = key;
        list.push_back({family, size, bold, italic, StringOf(font, FC_FILE), PatternFor(font, size)});
    }
    return list;
}

std::optional<FoundPixelFont> FindPixelFont(const std::string &text)
{
    FcConfig *config = BitmapFonts();
    const Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8 *>(text.c_str())));
    if (!config || !pattern)
        return std::nullopt;
    const std::vector<std::string> families = Families(pattern.get());
    double size = 0;
    if (FcPatternGetDouble(pattern.get(), FC_PIXEL_SIZE, 0, &size) != FcResultMatch &&
        FcPatternGetDouble(pattern.get(), FC_SIZE, 0, &size) != FcResultMatch)
        FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, TBitImage::MaxHeight);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcPatternGetDouble(pattern.get(), FC_PIXEL_SIZE, 0, &size);

    FcResult result = FcResultNoMatch;
    const FontSet ranked(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!ranked || ranked->nfont == 0)
        return std::nullopt;
    const FcPattern *best = ranked->fonts[0];
    if (!families.empty() && !OfFamily(best, families))
        return std::nullopt;
    // The best font's size nearest the one asked for; then, of the files of that face at that size,
    // the one with the most characters.
    int nearest = 0;
    for (const int candidate : PixelSizes(best))
        if (nearest == 0 || std::abs(candidate - size) < std::abs(nearest - size))
            nearest = candidate;
    const FaceKey face = KeyOf(best, nearest);
    const FcPattern *chosen = best;
    for (int i = 1; i < ranked->nfont; ++i) {
        const FcPattern *font = ranked->fonts[i];
        const std::vector<int> sizes = PixelSizes(font);
        if (std::find(sizes.begin(), sizes.end(), nearest) != sizes.end() && KeyOf(font, nearest) == face &&
            CharacterCount(font) > CharacterCount(chosen))
            chosen = font;
    }
    return FoundPixelFont{StringOf(chosen, FC_FILE), IntegerOf(chosen, FC_INDEX, 0), nearest};
}
