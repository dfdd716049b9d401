// Carrying out a command: images to text, to a display program or to a board, text to an image, or a
// text in a pixel font to any of them.
#include "zarnit-convert/ConvertRun.h"

#include "device/DisplaySketch.h"
#include "fonts/PixelFont.h"
#include "fonts/Utf8.h"
#include "formats/ExportedText.h"
#include "formats/GifFile.h"
#include "formats/PictureFile.h"
#include "generated/ZarnitVersion.h"
#include "image/ImageRules.h"
#include "text/DataParser.h"
#include "text/FramesText.h"
#include "text/TextSpelling.h"
#include "zarnit-convert/DecodedImage.h"
#include "zarnit-convert/Files.h"
#include "zarnit-convert/LiveSend.h"
#include "zarnit-convert/PackedFrames.h"
#include "zarnit-convert/SerialPort.h"

#include <functional>
#include <map>
#include <string_view>

namespace {

constexpr const char *Name = "zarnit-convert";

std::string Shown(const std::string &path) { return path == "-" ? "Standardeingabe" : path; }

void Tell(std::FILE *messages, const std::string &what)
{
    std::fprintf(messages, "%s: %s\n", Name, what.c_str());
}

void Say(std::FILE *messages, const std::string &file, const std::string &what)
{
    Tell(messages, file + ": " + what);
}

// The picture file --to-image names, as its message names them: all but XBM. Nothing, said, for
// another name.
const PictureFileKind *OfferedKind(const std::string &output, std::FILE *messages)
{
    const PictureFileKind *kind = PictureFileKindOf(output);
    if (kind != nullptr && kind->format != PictureFormat::Xbm)
        return kind;
    Say(messages, output, "die Endung muss .png, .pbm oder .gif sein");
    return nullptr;
}

// The file name without folder and extension: "bilder/pfeil.png" gives "pfeil".
std::string BaseName(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The file in the output folder that the image's text goes to: NAME.bas, or the format's own
// extension.
std::string OutputInFolder(const Command &command, const std::string &input)
{
    return command.output + "/" + BaseName(input) + "." + InfoOf(command.text.format).extension;
}

// Says each file of the folder that two images would both write, one written over by the other
// ("a/x.pbm" and "b/x.pbm", "x.png" and "x.gif"); true when there is none.
bool OutputsApart(const Command &command, std::FILE *messages)
{
    std::map<std::string, std::string> writers; // each output and the first image that writes it
    bool apart = true;
    for (const std::string &input : command.inputs) {
        if (input == "-")
            continue;
        const auto [first, fresh] = writers.emplace(OutputInFolder(command, input), input);
        if (!fresh) {
            Say(messages, first->first,
                Quoted(first->second) + " und " + Quoted(input) +
                    " ergäben beide diese Datei; es wurde nichts geschrieben");
            apart = false;
        }
    }
    return apart;
}

using TextSink = std::function<void(std::string_view)>;

// Hands standard output every piece the writer gives, and says once if any of it failed.
bool WriteToStandardOutput(std::FILE *out, std::FILE *messages,
                           const std::function<void(const TextSink &)> &writeAll)
{
    bool written = true;
    writeAll([&](std::string_view piece) {
        written = written && std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
    });
    if (!written || std::fflush(out) != 0) {
        Say(messages, "Standardausgabe", SystemReason(errno));
        return false;
    }
    return true;
}

// Writes to the output file, or to standard output when there is none.
bool Deliver(const std::string &output, std::string_view bytes, std::FILE *out, std::FILE *messages)
{
    if (output.empty())
        return WriteToStandardOutput(out, messages, [bytes](const TextSink &put) { put(bytes); });
    const std::string error = WriteWholeFile(output, bytes);
    if (!error.empty())
        Say(messages, output, error);
    return error.empty();
}

// The frames an image file gives, into the packed frames: those of a GIF, or the one picture of any
// other image, its cells as the conversion says, of the image's top rows that the frames' height
// takes. The result tells the image's size and any error.
GifReadResult ReadFrames(const std::vector<std::uint8_t> &bytes, const CellConversion &conversion, int rows,
                         PackedFrames &frames)
{
    GifReadResult result;
    if (IsGif(bytes.data(), bytes.size())) {
        if (conversion.rule == CellRule::Background)
            return ReadGif(
                bytes.data(), bytes.size(), [&frames](PackedFrame &&frame) { frames.Add(std::move(frame)); },
                rows);
        // Under a threshold or dithering each frame is taken as its screen shows it, as the import
        // dialog takes it.
        return DecodeGif(
            bytes.data(), bytes.size(), GifArea::Cells,
            [&](const ColourValues &screen, int duration) {
                frames.Add({PackedColumns(PictureOfValues(screen, conversion)), duration});
            },
            rows);
    }
    const ImageReadResult read = ReadImage(bytes, rows);
    result.error = read.error;
    if (read.error.empty()) {
        result.width = read.image.width;
        result.height = read.image.height;
        frames.Add({PackedColumns(PictureOfPixels(read.image.Pixels(), conversion)), Frame::DefaultDuration});
    }
    return result;
}

// Reads the image file's frames, saying why it cannot be read, and what of it is cut off, as in
// the window. Returns whether it was read.
bool ReadImageFile(const std::string &input, const Command &command, PackedFrames &frames,
                   std::FILE *messages)
{
    std::vector<std::uint8_t> bytes;
    if (const std::string error = ReadWholeFile(input, bytes); !error.empty()) {
        Say(messages, Shown(input), error);
        return false;
    }
    const GifReadResult read = ReadFrames(bytes, command.conversion, command.height, frames);
    if (!read.error.empty()) {
        Say(messages, Shown(input), read.error);
        return false;
    }
    if (const std::string notice = CutNotice(read.width, read.height, read.moreFrames, command.height);
        !notice.empty())
        Say(messages, Shown(input), notice);
    return true;
}

int ImageToText(const std::string &input, const std::string &output, const Command &command, FileBatch &files,
                std::FILE *out, std::FILE *messages)
{
    PackedFrames frames(command.height);
    if (!ReadImageFile(input, command, frames, messages))
        return BadInput;
    // Standard output takes the text as it is built, so that a long animation is never held whole;
    // a file takes it whole, to be put in place whole.
    const FramesToWrite toWrite = frames.ToWrite(command.options.trim);
    const auto writeAll = [&](const TextSink &put) {
        WriteFramesText(toWrite, command.options, put, command.text);
        put(ExportedTextEnd);
    };
    if (output.empty())
        return WriteToStandardOutput(out, messages, writeAll) ? Done : BadInput;
    std::string text;
    writeAll([&text](std::string_view piece) { text += piece; });
    if (const std::string error = files.Stage(output, text); !error.empty()) {
        Say(messages, output, error);
        return BadInput;
    }
    return Done;
}

// Writes the display program that shows the frames on the sign; a document the board has no room
// for is refused whole, with the reason and what would fit.
int WriteSketch(const Frames &frames, const Command &command, std::FILE *out, std::FILE *messages)
{
    if (const std::string fault = RoomFault(frames, command.options, *command.sketch); !fault.empty()) {
        Tell(messages, fault);
        return BadInput;
    }
    return Deliver(command.output, BuildDisplaySketch(frames, command.options, *command.sketch), out,
                   messages)
               ? Done
               : BadInput;
}

int ImageToSketch(const Command &command, std::FILE *out, std::FILE *messages)
{
    PackedFrames frames(command.height);
    if (!ReadImageFile(command.inputs.front(), command, frames, messages))
        return BadInput;
    return WriteSketch(frames.Unpacked(), command, out, messages);
}

// Shows the picture on the board at the port until another comes.
int SendToBoard(const TBitImage &picture, const std::string &device, std::FILE *messages)
{
    const SerialPort port(device);
    const std::string fault = port.Descriptor() < 0 ? port.Error() : SendPicture(port.Descriptor(), picture);
    if (fault.empty())
        return Done;
    Say(messages, device, fault);
    return BadInput;
}

// The image's frame that --frame picks goes to the board; the port is opened only for a frame there is,
// as opening it may reset the board.
int ImageToBoard(const Command &command, std::FILE *messages)
{
    const std::string &input = command.inputs.front();
    PackedFrames frames(command.height);
    if (!ReadImageFile(input, command, frames, messages))
        return BadInput;
    const std::size_t frame = static_cast<std::size_t>(command.live->frame);
    if (frame > frames.Count()) {
        Say(messages, Shown(input),
            "hat nur " + std::to_string(frames.Count()) + (frames.Count() == 1 ? " Bild" : " Bilder") +
                ", kein Bild " + std::to_string(frame));
        return BadInput;
    }
    return SendToBoard(frames.Picture(frame - 1), command.live->port, messages);
}

// Writes the frames into the picture file the output names.
int WritePictureFile(const Frames &frames, const PictureFileKind &kind, const std::string &output,
                     std::FILE *out, std::FILE *messages)
{
    const EncodedPictureFile image = EncodePictureFile(frames, kind, output);
    if (!image.error.empty()) {
        Say(messages, output,
            kind.holdsFrames ? "das GIF ließ sich nicht erzeugen" : "das PNG ließ sich nicht erzeugen");
        return BadInput;
    }
    return Deliver(output, image.bytes, out, messages) ? Done : BadInput;
}

int TextToImage(const Command &command, std::FILE *out, std::FILE *messages)
{
    const PictureFileKind *kind = OfferedKind(command.output, messages);
    if (!kind)
        return UsageError;
    const std::string &input = command.inputs.front();
    std::vector<std::uint8_t> bytes;
    if (const std::string error = ReadWholeFile(input, bytes); !error.empty()) {
        Say(messages, Shown(input), error);
        return BadInput;
    }
    const DataParseResult parsed = ParseDataText(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()), command.options);
    if (!parsed.ok) {
        Say(messages, Shown(input), parsed.error);
        return BadInput;
    }
    // Several frames are never cut to one.
    if (const std::string refusal = DataFramesDoNotFit(*kind, parsed.frames.size()); !refusal.empty()) {
        Say(messages, command.output, refusal);
        return BadInput;
    }
    return WritePictureFile(parsed.frames, *kind, command.output, out, messages);
}

// The picture of a text in a pixel font, as the text of the format or as a picture file. What the
// font lacks and what is cut off is said; the picture is made all the same.
int FontTextPicture(const Command &command, std::FILE *out, std::FILE *messages)
{
    const PictureFileKind *kind = nullptr;
    if (command.kind == Command::Kind::ToImage && !(kind = OfferedKind(command.output, messages)))
        return UsageError;
    const FontText &request = *command.fontText;
    const std::optional<std::u32string> text = DecodeUtf8(request.text);
    if (!text) {
        Tell(messages, "der Text nach --text ist kein gültiges UTF-8");
        return BadInput;
    }
    PixelFontOpened opened = PixelFont::Open(request.font);
    if (!opened.font) {
        Tell(messages, opened.error);
        return BadInput;
    }
    const PixelText drawn = opened.font->Render(*text, request.look);
    // The font is drawn into rows enough for any height; what lies below the height asked for is cut.
    for (const std::string &notice :
         {MissingCharactersNotice(drawn.missing), CutNotice(drawn.width, TBitImage::MaxHeight)})
        if (!notice.empty())
            Tell(messages, notice);
    TBitImage picture = PictureOfText(drawn);
    picture.SetHeight(command.height);
    if (command.live)
        return SendToBoard(picture, command.live->port, messages);
    const Frames frames{Frame{std::move(picture)}};
    if (command.sketch)
        return WriteSketch(frames, command, out, messages);
    if (kind)
        return WritePictureFile(frames, *kind, command.output, out, messages);
    std::string lines;
    WriteFramesText(
        FramesToWriteOf(frames, command.options.trim), command.options,
        [&lines](std::string_view piece) { lines += piece; }, command.text);
    lines += ExportedTextEnd;
    return Deliver(command.output, lines, out, messages) ? Done : BadInput;
}

} // namespace

int RunCommand(const Command &command, std::FILE *out, std::FILE *messages)
{
    switch (command.kind) {
    case Command::Kind::Help:
        std::fputs(HelpText(), out);
        return Done;
    case Command::Kind::Version:
        std::fprintf(out, "zarnit-convert %s\n", ProgramVersion);
        return Done;
    case Command::Kind::ToImage:
    case Command::Kind::ToText:
        break;
    }
    if (command.fontText)
        return FontTextPicture(command, out, messages);
    if (command.kind == Command::Kind::ToImage)
        return TextToImage(command, out, messages);
    if (command.sketch)
        return ImageToSketch(command, out, messages);
    if (command.live)
        return ImageToBoard(command, messages);
    // Into a folder, each image gives NAME.bas (or the format's own extension); one image may also go
    // to a file of its own.
    const bool intoFolder =
        command.inputs.size() > 1 || (!command.output.empty() && IsFolder(command.output));
    if (intoFolder && !IsFolder(command.output)) {
        Say(messages, command.output, "ist kein Ordner; mehrere Bilder brauchen -o ORDNER");
        return BadInput;
    }
    // One image's text never goes over another's.
    if (intoFolder && !OutputsApart(command, messages))
        return BadInput;
    // Each text is staged as soon as it is made; all are put in place together at the end, so that
    // many files wait for the disk once.
    FileBatch files;
    int status = Done;
    for (const std::string &input : command.inputs) {
        if (intoFolder && input == "-") {
            Say(messages, Shown(input), "hat keinen Namen für eine Datei im Ordner");
            status = BadInput;
            continue;
        }
        const std::string output = intoFolder ? OutputInFolder(command, input) : command.output;
        if (ImageToText(input, output, command, files, out, messages) != Done)
            status = BadInput;
    }
    for (const FileBatch::Failure &failure : files.Commit()) {
        Say(messages, failure.path, failure.reason);
        status = BadInput;
    }
    return status;
}
