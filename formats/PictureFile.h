// The picture files Zarnit writes, for both programs: which extension names which format, which
// formats hold several frames, and the whole file of frames in each.
#pragma once

#include "model/Frame.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class PictureFormat { Png, Pbm, Xbm, Gif };

struct PictureFileKind {
    PictureFormat format;
    const char *extension; // lower case, without the dot
    const char *title;     // German, for a list of file types
    bool holdsFrames;      // every frame with its duration; the others hold one picture
};

// In the order the window offers them: PNG first, GIF, the one for several frames, last.
extern const std::array<PictureFileKind, 4> PictureFileKinds;

// The kind the extension of the path's file name names, in any case ("bilder/Pfeil.PNG"); none for
// another extension or none at all.
const PictureFileKind *PictureFileKindOf(std::string_view path);
// The kind of the extension ("png"), in any case; none for another.
const PictureFileKind *PictureFileKindNamed(std::string_view extension);

// Several frames go into a kind that holds frames only; they are never cut to one. Why they do not
// fit, as a German sentence; empty when they fit.
std::string FramesDoNotFit(const PictureFileKind &kind, std::size_t frames);
// The same for the command line, which names its input's frames and the file it would write.
std::string DataFramesDoNotFit(const PictureFileKind &kind, std::size_t frames);

struct EncodedPictureFile {
    std::string bytes;
    std::string error; // German, a sentence: why nothing was encoded; empty when the bytes are whole
};

// The frames as a file of the kind at the path (an XBM names its variables after the file): the
// first and only frame of a kind that holds one picture, every frame with its duration of a GIF.
// Frames that do not fit are refused (see FramesDoNotFit).
EncodedPictureFile EncodePictureFile(const Frames &frames, const PictureFileKind &kind,
                                     std::string_view path);

// A C name for the picture in an XBM file, made from the file's name without its last extension:
// each character that is not a letter, a digit or '_' becomes '_', and a name that would not begin
// with a letter or '_' gets one in front.
std::string XbmNameOf(std::string_view path);
