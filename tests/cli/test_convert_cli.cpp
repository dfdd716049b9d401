// Tests of zarnit-convert as a whole process: golden text for small images in every format, the
// same text as the window for the same file, Data lines back to images, text in pixel fonts, pictures
// sent to a board on a pseudo-terminal, and the bad inputs.
#include "LiveColumnsPayload.h"
#include "PictureFixture.h"
#include "TestSeed.h"
#include "device/DisplaySketch.h"
#include "device/LiveProtocol.h"
#include "fonts/PixelFont.h"
#include "fonts/Utf8.h"
#include "formats/GifFile.h"
#include "generated/ZarnitVersion.h"
#include "image/ImageRules.h"
#include "io/ImageFileIo.h"
#include "io/ImageImport.h"
#include "io/PictureImage.h"
#include "model/TBitImage.h"
#include "text/DataParser.h"
#include "text/DataText.h"
#include "text/FramesText.h"
#include "windows/PixelFontBox.h"
#include "windows/TextInsertDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// These registrations let the data tables carry DataOptions, TBitImage and Live::Identity as
// columns; sketchOfATextInAPixelFont_data and pictureToABoard_data add such columns, and QFETCH
// reads them back by value.
Q_DECLARE_METATYPE(DataOptions)
Q_DECLARE_METATYPE(TBitImage)
Q_DECLARE_METATYPE(Live::Identity)

namespace {

// One finished run of zarnit-convert. Status stays -1 only if nothing sets it; out holds the raw
// bytes of standard output, with CR LF kept; error holds standard error as text, so that tests can
// look for the program's German messages in it.
struct Run {
    int status = -1;
    QByteArray out;
    QString error;
};

// Runs the converter as a separate process, so every test sees what a shell user would: exit code,
// the exact bytes on standard output and the messages on standard error.
Run Convert(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    // ZARNIT_CONVERT is the path of the built program, given to the test at build time.
    process.start(QStringLiteral(ZARNIT_CONVERT), arguments);
    // Whatever the test passes as input goes to standard input; with "-" among the arguments the
    // program reads its image or text from there.
    process.write(input);
    // Closing the write channel gives the program its end of input; a run that reads "-" would
    // otherwise wait for more bytes until the timeout.
    process.closeWriteChannel();
    // A generous bound of 20 s: the widest pictures and the 4096-column round trips are the
    // slowest cases.
    process.waitForFinished(20000);
    // Both streams are read only after the process has ended, so QProcess has buffered all of
    // them, even the 4096 lines of the widest pictures.
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The text the program writes: each line followed by CR LF, the last one too. For example, {"a",
// "b"} gives "a\r\nb\r\n".
QByteArray Lines(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Encodes the image as PNG bytes in memory through a QBuffer, without a file; Save writes them out
// where a test needs a path.
QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 of PNG chunks, computed bit by bit with the reflected polynomial: the register starts
// as all ones and is inverted at the end. It is written here, and not taken from the program, so
// that the hand-made PNGs carry checksums the program has to agree with.
quint32 Crc32(const QByteArray &bytes)
{
    quint32 c = 0xffffffff;
    for (char byte : bytes) {
        c ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// One PNG chunk: a four-byte big-endian length of the data alone, then the four-letter type and
// the data, then a big-endian CRC over type and data, not over the length.
QByteArray Chunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    // The length counts the data only, so an empty IEND chunk carries a length of zero.
    const quint32 length = qToBigEndian(quint32(data.size()));
    chunk.append(reinterpret_cast<const char *>(&length), 4);
    const QByteArray body = QByteArray(type) + data;
    // The checksum is stored big-endian, as PNG stores every number, hence the conversion.
    const quint32 crc = qToBigEndian(Crc32(body));
    return chunk + body + QByteArray(reinterpret_cast<const char *>(&crc), 4);
}

// The seven passes of Adam7 interlacing: where each starts, and how far apart its pixels stand.
struct Adam7Pass {
    // x and y are the first pixel the pass takes; dx and dy are the steps between its pixels
    // across and down.
    int x, y, dx, dy;
};
// The seven passes in order. Pass one takes every eighth pixel of every eighth row from (0, 0);
// pass seven takes every pixel of each odd row. Together they cover every pixel exactly once.
constexpr Adam7Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// An Adam7-interlaced PNG of the passes' rows, each already led by its filter byte.
QByteArray InterlacedPngOfRows(int w, int h, int bitDepth, int colourType, const QByteArray &rows)
{
    // IHDR holds 13 bytes: width and height, four bytes each, big-endian, then bit depth, colour
    // type, compression, filter and interlace method. Bytes 10 and 11 stay 0, which selects the
    // only compression and filter methods that PNG defines.
    QByteArray header(13, '\0');
    const quint32 width = qToBigEndian(quint32(w)), height = qToBigEndian(quint32(h));
    header.replace(0, 4, QByteArray(reinterpret_cast<const char *>(&width), 4));
    header.replace(4, 4, QByteArray(reinterpret_cast<const char *>(&height), 4));
    // Bit depth and colour type go in unchecked; the callers pair 8 bits with grey (0) or RGBA
    // (6), and 1 bit with grey.
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    // Interlace method 1 tells the reader that the rows come pass by pass, not top to bottom.
    header[12] = 1; // Adam7
    // qCompress puts the length in front of the zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", qCompress(rows).mid(4)) + Chunk("IEND", {});
}

// An Adam7-interlaced PNG, 8 bits a channel, grey or RGBA, which Qt does not write.
QByteArray InterlacedPng(const QImage &image, bool grey)
{
    // Builds the raw, unfiltered data that an Adam7 image holds: for each pass its rows, each row
    // led by a filter byte.
    const int w = image.width(), h = image.height();
    QByteArray raw;
    // A pass whose first column lies at or past the width adds no rows at all, not even filter
    // bytes, and the PNG rules require exactly that. For the 3-pixel-wide fixture, pass two (first
    // column 4) is empty, and the reader must not expect rows from it.
    for (const Adam7Pass &pass : Adam7)
        for (int y = pass.y; y < h && pass.x < w; y += pass.dy) {
            // Filter type 0 stores the row's bytes as they are, so no prediction has to be worked
            // out here.
            raw += '\0'; // no filter
            for (int x = pass.x; x < w; x += pass.dx) {
                // Every pixel of a pass row is read from the full image at the pass's spacing; the
                // same QImage therefore gives the same picture interlaced or not.
                const QRgb pixel = image.pixel(x, y);
                // Grey images take one byte, qGray of the pixel; RGBA images take four bytes a
                // pixel, red, green, blue and alpha, which keeps the transparency of the source.
                if (grey)
                    raw += char(qGray(pixel));
                else
                    for (int channel : {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)})
                        raw += char(channel);
            }
        }
    // Colour type 0 is grey and 6 is RGBA, both at 8 bits a channel, as the bytes above were
    // written.
    return InterlacedPngOfRows(w, h, 8, grey ? 0 : 6, raw);
}

// An all-black Adam7-interlaced PNG of one bit a pixel, too large for a QImage: every byte of its
// rows, filter bytes and black pixels alike, is 0.
QByteArray BlackInterlacedPng(int w, int h)
{
    // Counts the bytes of the raw rows without building an image, because an image of this size
    // would not fit a QImage.
    qsizetype bytes = 0;
    // A pass is skipped when its first column or its first row lies outside the image, as in
    // InterlacedPng.
    for (const Adam7Pass &pass : Adam7)
        if (pass.x < w && pass.y < h) {
            // The columns of a pass, rounded up: for a width of 8192, pass one (x 0, dx 8) has
            // 1024 columns and pass two (x 4, dx 8) has (8192 - 4 + 7) / 8 = 1024.
            const qsizetype columns = (w - pass.x + pass.dx - 1) / pass.dx;
            // The rows the same way: for a height of 4097, pass one has (4097 + 7) / 8 = 513 rows.
            const qsizetype rows = (h - pass.y + pass.dy - 1) / pass.dy;
            // Each row is a filter byte plus its pixels packed eight to a byte and rounded up.
            // Pass one of 8192 x 4097 thus adds 513 * (1 + 128) bytes.
            bytes += rows * (1 + (columns + 7) / 8);
        }
    // At one bit a pixel and grey, a 0 bit is black, so a buffer of zeros holds filter bytes of
    // type 0 and black pixels alike. The zeros compress to a small IDAT even for tens of millions
    // of pixels.
    return InterlacedPngOfRows(w, h, 1, 0, QByteArray(bytes, '\0'));
}

// The three-column fixture: black at (0, 0) and (2, 9) on white, as a picture of 3 x 10 pixels.
QImage Fixture(QImage::Format format)
{
    // The fixture is drawn in ARGB32 and only then converted, so every format the tests ask for
    // holds the same black and white pixels.
    QImage image(3, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    image.setPixelColor(2, 9, Qt::black);
    // Converting to Indexed8 gives a palette image and Grayscale8 a grey one; the reader has to
    // give the same cells for each.
    return image.convertToFormat(format);
}

// The same fixture in the netpbm formats, written by hand.
QByteArray Netpbm(const char *kind)
{
    // Writes the same 3 x 10 fixture in each netpbm kind, plain (ASCII) or raw (binary). In PBM 1
    // is black; in PGM and PPM the sample 0 is black and 255, the maxval, is white.
    const QByteArray k(kind);
    // A comment line sits between the magic number and the size, so the reader has to skip it.
    if (k == "P1")
        return "P1\n# Spalte 0 oben, Spalte 2 Zeile 9\n3 "
               "10\n100\n000\n000\n000\n000\n000\n000\n000\n000\n001\n";
    // Raw PBM packs each row to whole bytes with the leftmost pixel in the high bit. Three columns
    // fit one byte a row, so 10 rows take 10 bytes: 0x80 is column 0 of row 0 and 0x20 is column 2
    // of row 9.
    if (k == "P4") {
        QByteArray raster(10, '\0');
        raster[0] = char(0x80);
        raster[9] = char(0x20);
        return "P4\n3 10\n" + raster;
    }
    // P3 and P6 are the colour kinds, three samples a pixel; P2 and P3 are the plain ones, written
    // as decimal text.
    const bool colour = k == "P3" || k == "P6";
    const bool plain = k == "P2" || k == "P3";
    // Only the grey and colour kinds reach this point, and they all carry the maxval 255 after the
    // size.
    QByteArray bytes = k + "\n3 10\n255\n";
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 3; ++x) {
            // Black at the fixture's two cells, white elsewhere.
            const int value = (x == 0 && y == 0) || (x == 2 && y == 9) ? 0 : 255;
            // Plain samples are written as numbers, each followed by a space; raw ones as one byte
            // each. A colour pixel repeats its value in red, green and blue, so it stays grey.
            for (int c = 0; c < (colour ? 3 : 1); ++c)
                bytes += plain ? QByteArray::number(value) + ' ' : QByteArray(1, char(value));
        }
    return bytes;
}

// The arguments for an option set: bit 0 mirror, 1 trim, 2 mirror bits, 3 column order.
QStringList OptionArguments(int flags)
{
    // Flags 5, for instance, give --mirror and --mirror-bits. The bit order matches
    // OptionsFromFlags, so one number stands for the same options on the command line and in the
    // core.
    QStringList options;
    const char *names[] = {"--mirror", "--trim", "--mirror-bits", "--left-to-right"};
    for (int i = 0; i < 4; ++i)
        if (flags & (1 << i))
            options << QString::fromLatin1(names[i]);
    return options;
}

// The arguments that make the command line's pictures as high as a picture the window made: "Öffnen"
// takes an image's rows rounded up to a whole byte, the command line 32 unless told.
QStringList HeightArguments(const TBitImage &picture)
{
    // Passing the window's height makes both sides cut or keep the same rows; without it, a 20-row
    // image would become 24 rows in the window and 32 on the command line.
    return {"--height", QString::number(picture.Height())};
}

// The line of a column with no set cell in a 32-row picture: four clear bytes.
const QString E = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
// The fixture's columns: column 0 holds row 0, column 2 row 9, each worked out by hand under the
// options. The fixture is 3 pixels wide, so its picture is 4 columns wide, column 3 clear.
const QString C0 = QStringLiteral("Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000");
// Row 9 lies in the second byte; the top row of a byte is its leftmost digit, so row 9 is the
// second digit from the left there.
const QString C2 = QStringLiteral("Data  &B00000000 ,  &B01000000 ,  &B00000000 ,  &B00000000");

// The hand-drawn font of the core's tests: ascent 6, descent 2, "A" 4 columns wide, "?" the default.
const QString Probe = QStringLiteral(ZARNIT_FIXTURES "/probe.bdf");

// The picture the core draws of the text, as the window takes it.
TBitImage CorePicture(const QString &font, const QString &text, const PixelTextOptions &look)
{
    // The specification is either a file path or a fontconfig-like name with a pixel size, as the
    // tests pass them. If the font does not open, a default, all-clear picture comes back, which
    // textInAPixelFont refuses through its CountSet check.
    PixelFontOpened opened = PixelFont::Open(font.toStdString());
    if (!opened.font)
        return {};
    // Text that is not valid UTF-8 is drawn as empty text instead of failing here.
    return PictureOfText(opened.font->Render(DecodeUtf8(text.toStdString()).value_or(U""), look));
}

// The picture "Text einfügen…" makes of the lines in the pixel font, put into a picture 2 columns
// wide that grows to take them.
TBitImage WindowPicture(const QString &font, const QString &lines, const PixelTextOptions &look)
{
    // A picture two columns wide, so that "FitWidth" has to grow it to the text's width, as the
    // window's dialog grows the picture it is opened on.
    TBitImage narrow;
    narrow.SetWidth(2);
    TextInsertDialog dialog(narrow, 0);
    // Selects the pixel-font mode the way a click would, before the font box is set.
    dialog.findChild<QRadioButton *>(QStringLiteral("PixelFont"))->setChecked(true);
    // A font the box cannot choose gives the default picture, which the comparison with the core's
    // picture then rejects.
    if (!dialog.findChild<PixelFontBox *>(QStringLiteral("PixelFontBox"))->Choose(font))
        return {};
    // The spin boxes take the same scale, spacing and offset that LookArguments passes on the
    // command line.
    dialog.findChild<QSpinBox *>(QStringLiteral("Scale"))->setValue(look.scale);
    dialog.findChild<QSpinBox *>(QStringLiteral("Spacing"))->setValue(look.spacing);
    dialog.findChild<QSpinBox *>(QStringLiteral("Offset"))->setValue(look.offset);
    dialog.findChild<QCheckBox *>(QStringLiteral("FitWidth"))->setChecked(true);
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("TextLines"))->setPlainText(lines);
    // Result is the picture the dialog would put into the document; it is read here without a
    // click on OK.
    return dialog.Result();
}

// The file's inode: a file renamed over the path has another.
ino_t InodeOf(const QString &path)
{
    // An inode that stays the same shows that the file was written in place and not replaced by a
    // new file renamed over the path.
    struct stat status {};
    // A file that cannot be stat'ed gives 0.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QStringList LookArguments(const PixelTextOptions &look)
{
    // All three values in the "--option=value" form, in the order PixelTextOptions lists them:
    // scale, spacing, offset.
    return {QStringLiteral("--scale=%1").arg(look.scale), QStringLiteral("--spacing=%1").arg(look.spacing),
            QStringLiteral("--offset=%1").arg(look.offset)};
}

// A picture whose column bytes, top to bottom and left to right, count up from the first: every
// byte value, the line's control characters among them, once in 256 bytes.
TBitImage CountingPicture(int width, int height, int first)
{
    // Every byte of the columns differs from its neighbours, so a column sent to the wrong place,
    // in the wrong byte order or cut short shows up in the comparison on the board.
    TBitImage picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    // One byte every eight rows: 2 for a height of 16, 4 for 32.
    const int bytes = BytesPerColumn(height);
    for (int x = 0; x < width; ++x) {
        std::uint32_t word = 0;
        for (int byte = 0; byte < bytes; ++byte)
            word |= std::uint32_t((first + x * bytes + byte) & 0xFF) << (8 * byte);
        // SetWord clears the bits below the height, but for heights of 8, 16, 24 or 32 the bytes
        // written here fill exactly the rows the picture has.
        picture.SetWord(x, word);
    }
    return picture;
}

// How a board answers an `F`, beside a status.
constexpr int Silent = -1;
// No answer, and from then on the line takes nothing from the sender.
constexpr int Stalled = -2;
// Taken, the acknowledgement behind the header of a message that never ends.
constexpr int BehindNoise = -3;

// How a board answers.
struct BoardPlay {
    // What the board reports when asked to identify itself: the tests build it as { version, rows,
    // columns, largest payload, name }.
    Live::Identity identity;
    int ignoredIdentifies = 0; // the first so many `I` go unanswered, as while a board starts after a reset
    QList<int> columnAnswers;  // a status or one of the above for the first `F` messages; the rest are taken
};

// A board on a pseudo-terminal whose other end zarnit-convert opens as its serial port: it answers
// once the line is quiet, keeps the columns it takes (lit all over at the start, as a stored picture
// may be), and notes what a sender must not do.
class FakeBoard {
public:
    // The board starts with every column lit, so columns the sender leaves out stay lit and show
    // up in the final comparison. If opening or unlocking the pseudo-terminal fails, no thread is
    // started and Ready() stays false.
    explicit FakeBoard(BoardPlay play)
        : play_(std::move(play)), shown_(std::size_t(play_.identity.columns), ~std::uint32_t{0}),
          master_(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        // posix_openpt, grantpt and unlockpt make the terminal's other end usable; any failure
        // leaves port_ empty.
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        // ptsname names the other end, the path zarnit-convert opens as its serial port.
        port_ = QString::fromLocal8Bit(::ptsname(master_));
        // Held open, so that the terminal never hangs up while the sender has it closed.
        held_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        // The thread starts last, once master_, port_ and held_ are set, because Serve reads them.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is stopped before the descriptors it polls and writes are closed.
    ~FakeBoard()
    {
        Stop();
        for (int descriptor : {held_, master_})
            if (descriptor >= 0)
                ::close(descriptor);
    }
    // No copies: the serving thread holds this object's address.
    FakeBoard(const FakeBoard &) = delete;
    FakeBoard &operator=(const FakeBoard &) = delete;

    // Ready needs the thread running and the other end held open; pictureToABoard stops at once
    // when it is not.
    bool Ready() const { return thread_.joinable() && held_ >= 0; }
    const QString &Port() const { return port_; }
    // What the board saw is read once it has stopped.
    void Stop()
    {
        // The serving thread checks stop_ after each poll, which waits at most 20 ms, so joining
        // returns soon after.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // shown_, taken_ and faults_ are written by the serving thread without a lock. join() in Stop
    // makes those writes visible, so these getters are read only after Stop.
    const std::vector<std::uint32_t> &Shown() const { return shown_; }
    int TakenColumnMessages() const { return taken_; }
    const QStringList &Faults() const { return faults_; }

private:
    // Answers only when the line has gone quiet: while bytes arrive they are fed to the reader and
    // replies are queued; only a poll round of 20 ms without input writes them. A sender that does
    // not wait for an answer before its next message is caught here.
    void Serve()
    {
        // The reader keeps partial messages between reads, so a message split over several reads
        // is still found whole.
        Live::Reader reader;
        std::vector<std::vector<std::uint8_t>> replies;
        while (!stop_) {
            pollfd line{master_, POLLIN, 0};
            // Polls the board's end for 20 ms; any input, and also hang-ups that poll reports,
            // goes to the reading branch.
            if (::poll(&line, 1, 20) > 0) {
                std::uint8_t bytes[4096];
                // A failed or empty read feeds zero bytes, which finds nothing but keeps the loop
                // going.
                const ssize_t got = ::read(master_, bytes, sizeof bytes);
                // Each event the reader finds in these bytes is either a whole message or some
                // broken input.
                for (const Live::Reader::Event &event : reader.Feed(bytes, got > 0 ? std::size_t(got) : 0)) {
                    // Anything but a whole message, such as bytes out of frame or a bad checksum,
                    // is noted as a fault: a correct sender never produces one. A second message
                    // while an answer is still queued is noted too, since the sender then did not
                    // wait.
                    if (event.kind != Live::Reader::Event::Found)
                        faults_ << QStringLiteral("a broken message");
                    else if (!replies.empty())
                        faults_ << QStringLiteral("a message before the last was answered");
                    else if (std::vector<std::uint8_t> reply = Reply(event.message); !reply.empty())
                        replies.push_back(std::move(reply));
                }
                // Back to polling right away: answers go out only after a quiet round.
                continue;
            }
            // A short write is noted and not retried; the sender would then see a broken or
            // missing answer.
            for (const std::vector<std::uint8_t> &reply : replies)
                if (::write(master_, reply.data(), reply.size()) != ssize_t(reply.size()))
                    faults_ << QStringLiteral("an answer not written");
            // Cleared even after a failed write, so the next message is not taken as sent before
            // the last was answered.
            replies.clear();
        }
    }

    // The bytes the board writes back, none for silence.
    std::vector<std::uint8_t> Reply(const Live::Message &message)
    {
        // Identify requests are answered with the board's identity, except the first
        // ignoredIdentifies of them, which get no answer at all.
        if (message.type == std::uint8_t(Live::Type::Identify)) {
            // ignored_ counts every Identify, answered or not. With ignoredIdentifies 1, the first
            // goes unanswered and the second is answered.
            if (ignored_++ < play_.ignoredIdentifies)
                return {};
            // The answer carries the request's sequence number, so the sender can match it to its
            // request.
            return Live::Encoded(Live::IdentityMessage(message.sequence, play_.identity));
        }
        // Identify and Columns are the only types the tests expect; anything else is a fault, and
        // the board answers it as a board would, with UnknownType.
        if (message.type != std::uint8_t(Live::Type::Columns)) {
            faults_ << QStringLiteral("a message of type %1").arg(QChar(message.type));
            return Live::Encoded(Live::AcknowledgeMessage(message.sequence, Live::Status::UnknownType));
        }
        // The F messages are answered in turn from columnAnswers; past the end of the list the
        // answer is 0, turned into a status like any other number.
        const int answer =
            columnMessages_ < play_.columnAnswers.size() ? play_.columnAnswers[columnMessages_] : 0;
        // Counted for every F, silent ones included, so the list is followed message by message,
        // retries among them.
        ++columnMessages_;
        // TCOOFF suspends output on the held end of the terminal, so what the sender writes is no
        // longer taken from then on, as a line that has stalled.
        if (answer == Stalled && ::tcflow(held_, TCOOFF) != 0)
            faults_ << QStringLiteral("the line not stopped");
        // Silent and Stalled answers write nothing; the sender has to notice the silence on its
        // own.
        if (answer == Silent || answer == Stalled)
            return {};
        // Behind noise the message is taken like any other; only the answer is preceded by extra
        // bytes.
        Live::Status status = answer == BehindNoise ? Live::Status::Taken : Live::Status(answer);
        // The columns are placed only for Taken; a payload that does not fit this board turns the
        // answer into WrongShape and is noted as a fault in Show.
        if (status == Live::Status::Taken && !Show(message.payload))
            status = Live::Status::WrongShape;
        // An acknowledgement's header that announces 80 bytes of payload.
        std::vector<std::uint8_t> reply;
        // These bytes come before the real acknowledgement; the sender's reader has to drop them
        // and still find the acknowledgement after them.
        if (answer == BehindNoise)
            reply = {0x5A, 0xA5, 0x41, 0x07, 0x50, 0x00};
        const std::vector<std::uint8_t> acknowledgement =
            Live::Encoded(Live::AcknowledgeMessage(message.sequence, status));
        // The acknowledgement follows the noise, or stands alone when there is none.
        reply.insert(reply.end(), acknowledgement.begin(), acknowledgement.end());
        return reply;
    }

    // Puts the columns of an `F` payload into place, as the display program does; false, noted, for
    // a payload no board takes.
    bool Show(const std::vector<std::uint8_t> &payload)
    {
        // Decodes as the display program does; a payload with a bad height or length gives
        // nothing.
        const std::optional<LivePayloadColumns> columns = DecodeColumns(payload);
        // Refused when the payload has more rows than the board, reaches past its last column, or
        // is larger than the payload the board announced. A correct sender never sends one of
        // these, so each refusal is noted.
        if (!columns || columns->rows > play_.identity.rows ||
            std::size_t(columns->first) + columns->words.size() > shown_.size() ||
            payload.size() > std::size_t(play_.identity.mostPayload)) {
            faults_ << QStringLiteral("columns no board takes");
            return false;
        }
        // The words land at the payload's first column and overwrite what was lit there; the
        // columns around keep their words.
        std::copy(columns->words.begin(), columns->words.end(), shown_.begin() + columns->first);
        // Counts only the messages whose columns were placed, so the test can check how many
        // messages the picture took.
        ++taken_;
        return true;
    }

    // The board's answers, as the test row gave them.
    BoardPlay play_;
    // One word a board column, bit y for row y, as DecodeColumns gives them; all ones at first.
    std::vector<std::uint32_t> shown_;
    // The controlling end of the pseudo-terminal, read and written by the serving thread.
    int master_ = -1;
    // The sender's end held open by the board itself, also the descriptor that TCOOFF acts on.
    int held_ = -1;
    // The path the sender opens; empty if the terminal could not be set up.
    QString port_;
    std::thread thread_;
    // Atomic, because Stop sets it from the test thread while Serve reads it.
    std::atomic<bool> stop_{false};
    // Identify requests seen so far, answered or not.
    int ignored_ = 0;
    // F messages seen so far, whatever their answer, used as the index into columnAnswers.
    int columnMessages_ = 0;
    // F messages whose columns were placed.
    int taken_ = 0;
    // Every broken rule, in words; pictureToABoard requires this list to be empty.
    QStringList faults_;
};

} // namespace

// Each test starts zarnit-convert as a separate process and compares its output with what the core
// and the windows make of the same input. Exit status 2 is expected for files and data that cannot
// be read or written, and status 1 for bad arguments.
class ConvertCliTest : public QObject {
    Q_OBJECT

private slots:
    // Every test saves its inputs and outputs into this temporary folder, so nothing can run
    // without it.
    void initTestCase() { QVERIFY(folder_.isValid()); }
    void goldenText_data();
    void goldenText();
    void sameTextAsTheWindow();
    void dataLinesBackToImages();
    void badInputs_data();
    void badInputs();
    void wideImagesAreCutWithANotice();
    void picturesTakeTheHeight_data();
    void picturesTakeTheHeight();
    void textInAPixelFontTakesTheHeight();
    void theWidestPictureInEveryFormat();
    void dataLinesOfEightRowsGiveAnImageOfEightRows();
    void endlessInputEndsWithAnError_data();
    void endlessInputEndsWithAnError();
    void failuresLeaveOutputsAlone();
    void outputThroughADescriptorWritesWhereItStands_data();
    void outputThroughADescriptorWritesWhereItStands();
    void anInterlacedPngIsReadUpToItsBound();
    void severalImagesIntoAFolder();
    void helpVersionAndTallImages();
    void framesOfAGif();
    void everyImageItWritesReadsBackExactly();
    void aGifGivesTheWindowsText();
    void severalFramesOnlyIntoAGif();
    void everyFormatAsTheWindowWritesIt();
    void sameCellsAsTheImportDialog();
    void valuesAfterAnEqualsSign_data();
    void valuesAfterAnEqualsSign();
    void helpAndManualNameTheSameOptions();
    void textInAPixelFont_data();
    void textInAPixelFont();
    void textWiderThanThePictureIsCut();
    void textThatIsNoUtf8();
    void sketchOfATextInAPixelFont_data();
    void sketchOfATextInAPixelFont();
    void pictureToABoard_data();
    void pictureToABoard();

private:
    // Saves the bytes under the name in the temporary folder, replacing any file of that name;
    // several tests reuse one name across their cases. It gives the path, or an empty string if
    // the file could not be written whole.
    QString Save(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }

    // One folder for all tests of the run; QTemporaryDir removes it with the test object.
    QTemporaryDir folder_;
};

// Each image kind in the list is tried under four option sets, each compared with lines worked out
// by hand.
void ConvertCliTest::goldenText_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    const QString &c0 = C0;
    const QString &c2 = C2;
    // Mirrored, row 0 becomes row 31, the rightmost digit of the fourth byte, and row 9 becomes
    // row 22, the second digit from the right in the third byte.
    const QString c0m = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001");
    const QString c2m = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000010 ,  &B00000000");
    // With the bits of each byte mirrored, row 0 becomes the rightmost digit of the first byte and
    // row 9 the second digit from the right in the second byte.
    const QString c0b = QStringLiteral("Data  &B00000001 ,  &B00000000 ,  &B00000000 ,  &B00000000");
    const QString c2b = QStringLiteral("Data  &B00000000 ,  &B00000010 ,  &B00000000 ,  &B00000000");
    const struct {
        const char *name;
        QByteArray bytes;
    } images[] = {
        {"png grey", Png(Fixture(QImage::Format_Grayscale8))},
        {"png palette", Png(Fixture(QImage::Format_Indexed8))},
        {"png rgba, transparent around", Png([] {
             // A pixel with alpha 0 at (1, 4) is expected to read as clear: this row's lines are
             // the same as those of the opaque images.
             QImage image = Fixture(QImage::Format_ARGB32);
             image.setPixelColor(1, 4, QColor(0, 0, 0, 0));
             return image;
         }())},
        {"png grey interlaced", InterlacedPng(Fixture(QImage::Format_ARGB32), true)},
        {"png rgba interlaced", InterlacedPng(Fixture(QImage::Format_ARGB32), false)},
        {"pbm plain", Netpbm("P1")},
        {"pbm raw", Netpbm("P4")},
        {"pgm plain", Netpbm("P2")},
        {"pgm raw", Netpbm("P5")},
        {"ppm plain", Netpbm("P3")},
        {"ppm raw", Netpbm("P6")},
    };
    // The image is 3 pixels wide: the picture, rounded up to even, has a clear fourth column, the
    // rightmost, which trimming leaves out.
    for (const auto &image : images) {
        // By default the columns come right to left: the clear column 3, then column 2, column 1
        // and column 0.
        QTest::addRow("%s", image.name) << image.bytes << QStringList() << QStringList{E, c2, E, c0};
        // Left to right reverses the order: column 0 first, the clear column 3 last.
        QTest::addRow("%s --left-to-right", image.name)
            << image.bytes << QStringList{"--left-to-right"} << QStringList{c0, E, c2, E};
        // Mirroring turns the rows upside down but keeps the column order.
        QTest::addRow("%s --mirror", image.name)
            << image.bytes << QStringList{"--mirror"} << QStringList{E, c2m, E, c0m};
        // Trimming drops the clear column 3 on the right, so only three lines remain, in the
        // default order and with mirrored bits.
        QTest::addRow("%s --mirror-bits --trim", image.name)
            << image.bytes << QStringList{"--mirror-bits", "--trim"} << QStringList{c2b, E, c0b};
    }
    // Trim cuts the empty columns at both ends of a wider picture.
    QImage wide(6, 32, QImage::Format_RGB32);
    // White everywhere except one cell: columns 0, 1, 3, 4 and 5 are clear, so trimming keeps
    // column 2 alone.
    wide.fill(Qt::white);
    // Row 31 is the last row, the rightmost digit of the fourth byte, as the expected line shows.
    wide.setPixelColor(2, 31, Qt::black);
    QTest::newRow("trim") << Png(wide) << QStringList{"--trim"}
                          << QStringList{QStringLiteral(
                                 "Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001")};
}

void ConvertCliTest::goldenText()
{
    // Each row gives an image, the options to pass and the lines expected, without the CR LF that
    // Lines adds.
    QFETCH(QByteArray, image);
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    // Once from a file, once from standard input.
    const Run fromFile = Convert(options + QStringList{Save(QStringLiteral("golden"), image)});
    // Status and messages are checked on the file run only; the input run is compared on its
    // output.
    QCOMPARE(fromFile.status, 0);
    QCOMPARE(fromFile.error, QString());
    QCOMPARE(fromFile.out, Lines(lines));
    // "-" makes the program read the same image from standard input, and it must give the same
    // bytes as from the file.
    const Run fromInput = Convert(options + QStringList{"-"}, image);
    QCOMPARE(fromInput.out, Lines(lines));
}

void ConvertCliTest::sameTextAsTheWindow()
{
    // Colours, half-transparent and fully transparent pixels; even and odd widths, wider than the
    // picture takes and higher than 32 rows.
    const quint32 seed = TestSeed();
    // Every random choice of pixels comes from this seed, which each failure names, so a failing
    // case can be replayed.
    QRandomGenerator random(seed);
    // Opaque white, black, red and green, a blue at half transparency and a fully transparent
    // pixel: the cases where the window's colour rules and the command line's could differ.
    const QRgb colours[] = {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 255), qRgba(200, 30, 30, 255),
                            qRgba(0, 0, 255, 128),     qRgba(0, 0, 0, 0),   qRgba(30, 200, 30, 255)};
    // 40 x 36 is taller than a picture, 39 is an odd width, 1 x 20 is a single column, and 1200 x
    // 33 is wide and one row too tall.
    for (const QSize size : {QSize(40, 36), QSize(39, 32), QSize(1, 20), QSize(1200, 33)}) {
        // Each size gets a new image; its file, saved under the same name each time, replaces the
        // last one.
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colours[random.bounded(6)]);
        const QString path = Save(QStringLiteral("farbig.png"), Png(image));
        // What "Öffnen" makes of the same file.
        const TBitImage opened = PictureOfImage(QImage(path));
        // All 16 combinations of the four options, against the same opened picture.
        for (int flags = 0; flags < 16; ++flags) {
            const Run run = Convert(OptionArguments(flags) + HeightArguments(opened) + QStringList{path});
            const QString context = QStringLiteral("seed %1, %2 x %3, flags %4")
                                        .arg(seed)
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(flags);
            // The context names the seed, the size and the flags, so a failure can be replayed.
            QVERIFY2(run.status == 0, qPrintable(context));
            // BuildDataText gives the lines without the final CR LF, which the program writes
            // after the last line.
            const std::string window = BuildDataText(opened, OptionsFromFlags(flags)) + "\r\n";
            QVERIFY2(run.out == QByteArray::fromStdString(window), qPrintable(context));
        }
    }
}

void ConvertCliTest::dataLinesBackToImages()
{
    // The seed of the random widths and pixels, named in every failure.
    const quint32 seed = TestSeed();
    QRandomGenerator random(seed);
    for (int trial = 0; trial < 4; ++trial) {
        // Odd widths too: their text has a clear column more, and so has the image made from it,
        // unless trimming leaves that column out.
        const int width = trial == 0 ? 1 : trial == 1 ? 1000 : 1 + random.bounded(300);
        // Each trial draws a fresh image at its width: 1, 1000, or a random width from 1 to 300.
        QImage image(width, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, random.bounded(3) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // A black cell in the first column and another in the last keeps the image's edges from
        // being trimmed, so a trimmed picture is exactly the image's width.
        image.setPixel(0, 0, qRgb(0, 0, 0));
        // Row 31 of the last column also places a set cell in the bottom row of the picture.
        image.setPixel(width - 1, 31, qRgb(0, 0, 0));
        const QString picture = Save(QStringLiteral("rund.png"), Png(image));
        for (int flags = 0; flags < 16; ++flags) {
            const QStringList options = OptionArguments(flags);
            // Untrimmed, an odd width gains a clear column: 7 becomes 8, while 1000 stays 1000.
            const int pictureWidth = OptionsFromFlags(flags).trim ? width : PictureWidthFor(width);
            const Run text = Convert(options + QStringList{picture});
            const QString context =
                QStringLiteral("seed %1 width %2 flags %3").arg(seed).arg(width).arg(flags);
            QVERIFY2(text.status == 0, qPrintable(context + text.error));
            for (const char *suffix : {"png", "pbm"}) {
                const QString back = folder_.filePath(QStringLiteral("zurueck.") + QLatin1String(suffix));
                // The same options go back to --to-image so that it undoes mirroring and column
                // order; without them the image would come back flipped or reversed.
                const Run written = Convert(QStringList{"--to-image", back} + options, text.out);
                QVERIFY2(written.status == 0, qPrintable(context + written.error));
                const QImage result(back);
                // The image made from the text is as wide as the text's columns, and always 32
                // rows high.
                QVERIFY2(result.size() == QSize(pictureWidth, 32), qPrintable(context));
                // Within the image every pixel must match; the clear column added to an odd width
                // must come back white.
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < pictureWidth; ++x)
                        QVERIFY2(result.pixel(x, y) == (x < width ? image.pixel(x, y) : qRgb(255, 255, 255)),
                                 qPrintable(context + QStringLiteral(" cell %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void ConvertCliTest::badInputs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Saves into the temporary folder under a plain ASCII name and gives its path.
    const auto save = [this](const char *name, const QByteArray &bytes) {
        return Save(QLatin1String(name), bytes);
    };
    // The fixture as a PNG, from which the broken and oversized variants below are made.
    const QByteArray png = Png(Fixture(QImage::Format_RGB32));
    QByteArray badCrc = png;
    // A PNG starts with 8 signature bytes, then IHDR's length (bytes 8 to 11), its type (12 to 15)
    // and its 13 bytes of data (16 to 28); byte 29 is the first byte of IHDR's checksum. Flipping
    // one bit of it breaks the checksum and nothing else.
    badCrc[29] = char(badCrc[29] ^ 0x40);
    // A header that claims 100000 x 100000 pixels, with a correct checksum.
    QByteArray huge = png.left(33);
    // The big-endian width and height, 100000 each, as the row's name says.
    const QByteArray size = QByteArray::fromHex("000186a0000186a0");
    // Bytes 16 to 23 are IHDR's width and height.
    huge.replace(16, 8, size);
    // The checksum covers the type and the data, 4 + 13 = 17 bytes from byte 12, so it is
    // recomputed over the new size.
    const quint32 crc = qToBigEndian(Crc32(huge.mid(12, 17)));
    // With the new checksum in place, the file is well formed up to the end of IHDR and has no
    // IDAT; the program must refuse the size before it needs any pixel data.
    huge.replace(29, 4, QByteArray(reinterpret_cast<const char *>(&crc), 4));
    // A readable image that the rows about bad arguments name alongside their fault.
    const QString good = save("gut.png", png);

    // File faults end with status 2, and the message names the file; usage faults further down end
    // with 1.
    QTest::newRow("missing file") << QStringList{folder_.filePath("fehlt.png")} << QByteArray() << 2
                                  << folder_.filePath("fehlt.png") + ": Datei oder Ordner nicht gefunden";
    QTest::newRow("a folder") << QStringList{folder_.path()} << QByteArray() << 2
                              << folder_.path() + ": das ist ein Ordner";
    QTest::newRow("empty file") << QStringList{save("leer.png", "")} << QByteArray() << 2
                                << folder_.filePath("leer.png") + ": Die Datei ist leer";
    QTest::newRow("truncated PNG") << QStringList{save("halb.png", png.left(png.size() - 20))} << QByteArray()
                                   << 2 << folder_.filePath("halb.png") + ": PNG unvollständig";
    QTest::newRow("bad CRC") << QStringList{save("crc.png", badCrc)} << QByteArray() << 2
                             << folder_.filePath("crc.png") + ": PNG beschädigt: eine Prüfsumme stimmt nicht";
    QTest::newRow("100000 x 100000") << QStringList{save("riesig.png", huge)} << QByteArray() << 2
                                     << folder_.filePath("riesig.png") +
                                            ": Das Bild ist 100000 Pixel breit, lesbar sind höchstens 65536";
    QTest::newRow("0 x 0") << QStringList{save("null.pbm", "P1\n0 0\n")} << QByteArray() << 2
                           << folder_.filePath("null.pbm") + ": Das Bild hat keine Pixel";
    QTest::newRow("text") << QStringList{"-"} << QByteArray("Data 1,2,3,4\r\n") << 2
                          << "Standardeingabe: kein PNG-, kein GIF- und kein Netpbm-Bild (PBM, PGM, PPM)";
    QTest::newRow("truncated PGM") << QStringList{save("halb.pgm", "P5\n3 10\n255\n\xff\xff")} << QByteArray()
                                   << 2 << folder_.filePath("halb.pgm") + ": Netpbm-Bild unvollständig";
    QTest::newRow("unwritable output")
        << QStringList{"-o", folder_.filePath("fehlt/aus.bas"), good} << QByteArray() << 2
        << folder_.filePath("fehlt/aus.bas") + ": Datei oder Ordner nicht gefunden";
    // /dev/full takes no bytes, so writing the text fails with "no space left on the device" even
    // though the file could be opened.
    QTest::newRow("/dev/full") << QStringList{"-o", "/dev/full", good} << QByteArray() << 2
                               << "/dev/full: kein Platz mehr auf dem Datenträger";
    // Only the header is read of an interlaced PNG past the bound: its passes would all be decoded.
    QTest::newRow("interlaced PNG of too many pixels")
        << QStringList{save("zeilensprung.png", BlackInterlacedPng(8192, 4097))} << QByteArray() << 2
        << folder_.filePath("zeilensprung.png") +
               ": Das PNG mit Zeilensprung hat 33562624 Pixel, lesbar sind höchstens 33554432; ohne "
               "Zeilensprung gespeichert wird es gelesen";
    // Two images whose texts would go to one file: the batch writes nothing, not even the texts of
    // the others.
    QDir(folder_.path()).mkpath(QStringLiteral("a"));
    // The folders a and b hold two files of one name; arten holds two kinds of the same base name.
    QDir(folder_.path()).mkpath(QStringLiteral("b"));
    QDir(folder_.path()).mkpath(QStringLiteral("arten"));
    // The output folder of the refused batches, emptied again after each row by badInputs.
    QDir(folder_.path()).mkpath(QStringLiteral("leer"));
    const QString empty = folder_.filePath("leer");
    // Two x.pbm in different folders would both become leer/x.bas.
    const QString pbmA = save("a/x.pbm", Netpbm("P1")), pbmB = save("b/x.pbm", Netpbm("P4"));
    QTest::newRow("one name in two folders")
        << QStringList{"-o", empty, good, pbmA, pbmB} << QByteArray() << 2
        << empty + "/x.bas: „" + pbmA + "“ und „" + pbmB +
               "“ ergäben beide diese Datei; es wurde nichts geschrieben";
    const QString x = save("arten/x.png", png);
    // x.png and x.gif both give x.h with --format c, so the batch is refused even though the files
    // are of different kinds.
    const QString gif =
        save("arten/x.gif", QByteArray::fromStdString(GifBytes({Frame{PictureFromRows(2, {"#."})}})));
    QTest::newRow("one name, two kinds")
        << QStringList{"--format", "c", "-o", empty, x, gif, good} << QByteArray() << 2
        << empty + "/x.h: „" + x + "“ und „" + gif +
               "“ ergäben beide diese Datei; es wurde nichts geschrieben";
    // Data lines must all have as many values as the first.
    QTest::newRow("bad Data lines") << QStringList{"--to-image", folder_.filePath("aus.png")}
                                    << QByteArray("Data 1,2,3,4\r\nData 1,2,3\r\n") << 2
                                    << "Standardeingabe: Zeile 2: 3 Werte, die Zeile davor hat 4";
    // Only .png, .pbm and .gif can be written; any other extension is a usage fault with status 1.
    QTest::newRow("image of another kind")
        << QStringList{"--to-image", folder_.filePath("aus.bmp")} << QByteArray("Data 1,2,3,4") << 1
        << "die Endung muss .png, .pbm oder .gif sein";
    // Unknown options end with a usage error that also points to --help.
    QTest::newRow("unknown option")
        << QStringList{"--spiegeln", good} << QByteArray() << 1
        << "zarnit-convert: unbekannte Option „--spiegeln“ (Hilfe: zarnit-convert --help)";
    // With two images the texts need a folder to go into; standard output takes only one.
    QTest::newRow("several images without a folder")
        << QStringList{good, good} << QByteArray() << 1 << "mehrere Bilder brauchen -o ORDNER";
    // Options without an image are refused before anything is read.
    QTest::newRow("no image") << QStringList{"--trim"} << QByteArray() << 1 << "kein BILD angegeben";
    // The format names follow the commandName of each text format.
    QTest::newRow("unknown format") << QStringList{"--format", "cobol", good} << QByteArray() << 1
                                    << "unbekanntes Format „cobol“";
    // A name must be an identifier: a leading digit is refused, and a keyword such as "while" is
    // refused as well.
    QTest::newRow("name no identifier") << QStringList{"--format", "c", "--name", "2bild", good}
                                        << QByteArray() << 1 << "„2bild“ taugt nicht als Name";
    QTest::newRow("name a keyword") << QStringList{"--name", "while", good} << QByteArray() << 1
                                    << "„while“ taugt nicht als Name";
    // Zarnit would take the frames' array of such a name for the durations' when reading it back.
    QTest::newRow("name of the durations")
        << QStringList{"--format", "c", "--name", "logo_dauer_ms", good} << QByteArray() << 1
        << "„logo_dauer_ms“ taugt nicht als Name: auf „_dauer_ms“ endet nur der Name des Arrays mit den "
           "Dauern";
    // Names that the C text's headers, its compilers or C and C++ themselves take.
    QTest::newRow("name a macro of <stdint.h>")
        << QStringList{"--format", "c", "--name", "UINT8_MAX", good} << QByteArray() << 1
        << "„UINT8_MAX“ taugt nicht als Name: den Namen belegt schon <stdint.h>, den der C-Text einbindet";
    // With --progmem the C text includes more headers, so more names are taken: NULL among them.
    QTest::newRow("name NULL, in flash")
        << QStringList{"--format", "c", "--progmem", "--name", "NULL", good} << QByteArray() << 1
        << "„NULL“ taugt nicht als Name: den Namen belegt schon <avr/pgmspace.h> samt seinen Headern, den "
           "der C-Text für PROGMEM einbindet";
    // Names with "__" or with "_" and a capital letter are refused under the reservation stated in
    // the message.
    QTest::newRow("name reserved") << QStringList{"--name", "__bild", good} << QByteArray() << 1
                                   << "„__bild“ taugt nicht als Name: Namen, die „__“ enthalten oder mit „_“ "
                                      "und einem Großbuchstaben beginnen, sind C und C++ vorbehalten";
    // The conversions and the values after "=".
    QTest::newRow("threshold without a value")
        << QStringList{"--threshold"} << QByteArray() << 1 << "„--threshold“ braucht einen Wert dahinter";
    // The tail shared by the threshold errors; each value is quoted in front of it.
    const QString noThreshold =
        QStringLiteral("“ taugt nicht als Schwelle; erlaubt sind ganze Zahlen von 0 bis 255");
    // Empty, not a number, out of range, fractional and zero-led values are each refused; "0128"
    // shows that a leading zero is not allowed even though the number would be in range.
    for (const char *value : {"", "abc", "256", "-1", "12.5", "1000", "0128"})
        QTest::addRow("threshold %s", value)
            << QStringList{QStringLiteral("--threshold=") + value, good} << QByteArray() << 1
            << "„" + QString::fromLatin1(value) + noThreshold;
    // One conversion only: a threshold and dithering together are refused, and so is either one
    // given twice.
    QTest::newRow("threshold and dither")
        << QStringList{"--threshold", "50", "--dither", good} << QByteArray() << 1
        << "nur eines von --threshold und --dither, und nur einmal";
    // The image between the two --dither options does not make the second one count as separate.
    QTest::newRow("dither twice") << QStringList{"--dither", good, "--dither"} << QByteArray() << 1
                                  << "nur eines von --threshold und --dither, und nur einmal";
    // --dither takes no value, so "--dither=ja" is an unknown option rather than a bad value.
    QTest::newRow("dither with a value")
        << QStringList{"--dither=ja", good} << QByteArray() << 1 << "unbekannte Option „--dither=ja“";
    // The conversions apply to images only; Data lines read by --to-image already are cells.
    QTest::newRow("dither into an image")
        << QStringList{"--to-image", folder_.filePath("aus.png"), "--dither"} << QByteArray("Data 1,2,3,4")
        << 1 << "--threshold und --dither gelten nur für Bilder, nicht für --to-image";
    // Options must be spelt out; an abbreviation is unknown.
    QTest::newRow("an abbreviation") << QStringList{"--thresh", "50", good} << QByteArray() << 1
                                     << "unbekannte Option „--thresh“";
    // The "=" form is checked as strictly as the separate one.
    QTest::newRow("unknown format after =")
        << QStringList{"--format=cobol", good} << QByteArray() << 1 << "unbekanntes Format „cobol“";
    QTest::newRow("name after =") << QStringList{"--name=2bild", good} << QByteArray() << 1
                                  << "„2bild“ taugt nicht als Name";
    // -o and --to-image share one output: giving both, or either one twice, is refused.
    QTest::newRow("-o twice") << QStringList{"-o", "a.bas", "--to-image=b.png"} << QByteArray() << 1
                              << "nur eines von -o und --to-image, und nur einmal";
    // Only 8, 16, 24 and 32 are heights; "008" and "8.0" are refused although they stand for 8.
    for (const char *value : {"12", "0", "7", "33", "64", "-8", "", "acht", "8.0", "008"})
        QTest::addRow("height %s", value)
            << QStringList{QStringLiteral("--height=") + value, good} << QByteArray() << 1
            << "„" + QString::fromLatin1(value) + "“ taugt nicht als Höhe; erlaubt sind 8, 16, 24 und 32";
    // An option at the end of the arguments has no value to take.
    QTest::newRow("height without a value")
        << QStringList{good, "--height"} << QByteArray() << 1 << "„--height“ braucht einen Wert dahinter";
    // The height of --to-image comes from the text it reads, so --height has nothing to decide
    // there.
    QTest::newRow("height into an image")
        << QStringList{"--to-image", folder_.filePath("aus.png"), "--height", "8"} << QByteArray("Data 1")
        << 1 << "--height gilt nicht für --to-image; die Höhe kommt aus dem gelesenen Text";
    // The C text is checked line by line like the Data lines: its third line has two values.
    QTest::newRow("bad C array") << QStringList{"--to-image", folder_.filePath("aus.png")}
                                 << QByteArray("const uint8_t bild[] = {\n  1, 2, 3,\n  1, 2,\n};") << 2
                                 << "Standardeingabe: Zeile 3: 2 Werte";
    // A text in a pixel font.
    QTest::newRow("font not found")
        << QStringList{"--text", "A", "--font", "Gibtsnicht:pixelsize=32"} << QByteArray() << 2
        << "zarnit-convert: Die Schrift „Gibtsnicht:pixelsize=32“ wurde nicht gefunden.";
    // A path to a missing font gives the same message as an unknown font name, with the path
    // quoted.
    QTest::newRow("font file missing")
        << QStringList{"--text", "A", "--font", folder_.filePath("fehlt.bdf")} << QByteArray() << 2
        << "Die Schrift „" + folder_.filePath("fehlt.bdf") + "“ wurde nicht gefunden.";
    // An existing file that is no font is refused with its own message.
    QTest::newRow("no font") << QStringList{"--text", "A", "--font", save("keine.bdf", "Keine Schrift\n")}
                             << QByteArray() << 2
                             << "„" + folder_.filePath("keine.bdf") + "“ ist keine lesbare Schrift.";
    // --text needs --font to be drawn.
    QTest::newRow("text without a font")
        << QStringList{"--text", "A"} << QByteArray() << 1 << "--text braucht --font SCHRIFT";
    // Each look option without --text is refused with the same message, whether it comes before or
    // after the image.
    for (const char *option : {"--font=x", "--scale=2", "--spacing=1", "--offset=1"})
        QTest::addRow("%s without text", option)
            << QStringList{QString::fromLatin1(option), good} << QByteArray() << 1
            << "--font, --scale, --spacing und --offset gelten nur mit --text";
    // --text draws the picture itself, so an image as well is one input too many.
    QTest::newRow("text and an image") << QStringList{"--text", "A", "--font", Probe, good} << QByteArray()
                                       << 1 << "--text liest keine Datei, „" + good + "“ ist zu viel";
    // Thresholds and dithering apply to images only, not to a drawn text.
    QTest::newRow("text and dither") << QStringList{"--text", "A", "--font", Probe, "--dither"}
                                     << QByteArray() << 1
                                     << "--threshold und --dither gelten nur für Bilder, nicht für --text";
    // The extension is checked for text output just as for Data lines.
    QTest::newRow("text into a BMP") << QStringList{"--text", "A", "--font", Probe, "--to-image", "a.bmp"}
                                     << QByteArray() << 1
                                     << "a.bmp: die Endung muss .png, .pbm oder .gif sein";
    // Each look option with its German meaning, its allowed range and the values outside it.
    const struct {
        const char *option, *meaning, *range;
        std::initializer_list<const char *> values;
    } numbers[] = {
        {"--scale", "Vergrößerung", "1 bis 4", {"0", "5", "-1", "2.0", "", "x"}},
        {"--spacing", "Abstand", "0 bis 8", {"9", "-1", "1e1"}},
        {"--offset", "Versatz", "-32 bis 32", {"33", "-33", "--1", "-", "+3", "10000"}},
    };
    // Each bad value is quoted in the message with the option's meaning and range.
    for (const auto &number : numbers)
        for (const char *value : number.values)
            QTest::addRow("%s %s", number.option, value)
                << QStringList{"--text", "A", "--font", Probe,
                               QString::fromLatin1(number.option) + "=" + value}
                << QByteArray() << 1
                << QStringLiteral("„%1“ taugt nicht als %2; erlaubt sind ganze Zahlen von %3")
                       .arg(QString::fromLatin1(value), QString::fromUtf8(number.meaning),
                            QString::fromLatin1(number.range));
    // A display program.
    QTest::newRow("sketch for an unknown display")
        << QStringList{"--sketch", "lcd", good} << QByteArray() << 1
        << "unbekannte Anzeige „lcd“; bekannt sind max7219 und p10";
    // --sketch needs a display name after it.
    QTest::newRow("sketch without a display")
        << QStringList{good, "--sketch"} << QByteArray() << 1 << "„--sketch“ braucht einen Wert dahinter";
    // Boards are named like displays; only uno and mega are known.
    QTest::newRow("sketch for an unknown board")
        << QStringList{"--sketch", "p10", "--board=due", good} << QByteArray() << 1
        << "unbekanntes Board „due“; bekannt sind uno und mega";
    // Modules belong to max7219 displays and panels to p10 ones; each is refused with the other
    // display.
    QTest::newRow("modules of panels") << QStringList{"--sketch", "p10", "--modules", "2", good}
                                       << QByteArray() << 1 << "--modules gilt nur für --sketch max7219";
    QTest::newRow("panels of modules") << QStringList{"--panels=2", "--sketch=max7219", good} << QByteArray()
                                       << 1 << "--panels gilt nur für --sketch p10";
    // Each display option without --sketch is refused with one shared message.
    for (const char *option : {"--modules=2", "--panels=1", "--board=uno", "--speed=5", "--brightness=3"})
        QTest::addRow("%s without sketch", option)
            << QStringList{QString::fromLatin1(option), good} << QByteArray() << 1
            << "--modules, --panels, --board, --speed und --brightness gelten nur mit --sketch";
    // A display program is text, so it cannot become an image.
    QTest::newRow("sketch into an image")
        << QStringList{"--sketch", "p10", "--to-image", "a.png"} << QByteArray() << 1
        << "--sketch und --to-image schließen einander aus";
    // The sketch's format is fixed; text format options do not apply to it.
    QTest::newRow("sketch in C") << QStringList{"--sketch", "p10", "--format", "c", good} << QByteArray() << 1
                                 << "--format, --name und --progmem gelten nicht für --sketch";
    // A display program is made of at most one image.
    QTest::newRow("sketch of two images") << QStringList{"--sketch", "p10", "-o", empty, good, good}
                                          << QByteArray() << 1 << "--sketch liest höchstens ein Bild";
    // The display options with their allowed ranges, each tried with the display it belongs to.
    const struct {
        const char *display, *option, *meaning, *range;
        std::initializer_list<const char *> values;
    } signNumbers[] = {
        {"max7219", "--modules", "Zahl der Module", "1 bis 32", {"0", "33", "", "4.0"}},
        {"p10", "--panels", "Zahl der Panels", "1 bis 8", {"0", "9", "-1"}},
        {"p10", "--speed", "Tempo", "1 bis 100", {"0", "101", "x"}},
        {"max7219", "--brightness", "Helligkeit", "0 bis 15", {"-1", "16", "015"}},
    };
    // Each bad value is quoted in the message with the option's meaning and range.
    for (const auto &number : signNumbers)
        for (const char *value : number.values)
            QTest::addRow("%s %s", number.option, value)
                << QStringList{"--sketch", number.display, QString::fromLatin1(number.option) + "=" + value,
                               good}
                << QByteArray() << 1
                << QStringLiteral("„%1“ taugt nicht als %2; erlaubt sind ganze Zahlen von %3")
                       .arg(QString::fromLatin1(value), QString::fromUtf8(number.meaning),
                            QString::fromLatin1(number.range));
    // Three frames of 4096 columns: too much for the Uno's flash, and for one array of the Mega's.
    const Frames wide(3, Frame{PictureFromRows(4096, {"#"})});
    // A GIF of the three wide frames, used here and as an image of exactly three frames further
    // down.
    const QString wideGif = save("breit.gif", QByteArray::fromStdString(GifBytes(wide)));
    // The expected message comes from RoomFault itself, so the test checks that the command line
    // reports the core's verdict for each board, whatever its wording.
    for (const SignBoard board : {SignBoard::UnoNano, SignBoard::Mega2560}) {
        SignChoices choices;
        choices.board = board;
        const QString fault = QString::fromStdString(RoomFault(wide, {}, choices));
        const QString name = QString::fromLatin1(InfoOf(board).commandName);
        // The fault ends the run with status 2 and writes nothing to standard output.
        QTest::addRow("too large for %s", qPrintable(name))
            << QStringList{"--sketch", "max7219", "--board", name, wideGif} << QByteArray() << 2
            << "zarnit-convert: " + fault + "\n";
        // Written to a file, the same fault is reported, and the folder stays empty.
        QTest::addRow("too large for %s, into a file", qPrintable(name))
            << QStringList{"--sketch", "max7219", "--board", name, "-o", empty + "/breit.ino", wideGif}
            << QByteArray() << 2 << "zarnit-convert: " + fault + "\n";
    }
    // A picture to a board.
    const QString port = folder_.filePath("fehlt/tty");
    // Combinations that --send refuses, each with its message.
    const struct {
        const char *name;
        QStringList arguments;
        const char *message;
    } sendUsage[] = {
        {"send without a port", {good, "--send"}, "„--send“ braucht einen Namen dahinter"},
        {"frame without send", {"--frame=2", good}, "--frame gilt nur mit --send und einem BILD"},
        {"frame of a text",
         {"--send", port, "--frame=1", "--text", "A", "--font", Probe},
         "--frame gilt nur mit --send und einem BILD"},
        {"send a sketch",
         {"--send", port, "--sketch", "p10", good},
         "--send und --sketch schließen einander aus"},
        {"send into a file",
         {"--send", port, "-o", "a.bas", good},
         "-o und --to-image gelten nicht für --send; das Bild geht an das Board"},
        {"send into an image",
         {"--to-image=a.png", "--send", port},
         "-o und --to-image gelten nicht für --send; das Bild geht an das Board"},
        {"send in C",
         {"--send", port, "--format=c", good},
         "--format, --name und --progmem gelten nicht für --send"},
        {"send two images", {"--send", port, good, good}, "--send liest höchstens ein Bild"},
        {"send nothing", {"--send", port}, "kein BILD angegeben"},
    };
    // Each combination ends as a usage error, status 1.
    for (const auto &usage : sendUsage)
        QTest::newRow(usage.name) << usage.arguments << QByteArray() << 1 << QString::fromUtf8(usage.message);
    // Frame numbers run from 1 to 1000; zero, past the end of the range, empty or not a number are
    // refused.
    for (const char *value : {"0", "1001", "", "eins"})
        QTest::addRow("frame %s", value)
            << QStringList{"--send", port, QStringLiteral("--frame=") + value, good} << QByteArray() << 1
            << "„" + QString::fromLatin1(value) +
                   "“ taugt nicht als Bildnummer; erlaubt sind ganze Zahlen von 1 bis 1000";
    // The image is read before the port is opened: opening it may reset the board.
    QTest::newRow("frame past the last") << QStringList{"--send", port, "--frame", "4", wideGif}
                                         << QByteArray() << 2 << wideGif + ": hat nur 3 Bilder, kein Bild 4";
    // A single image is frame 1 only, so frame 2 is past its end.
    QTest::newRow("frame past the only one") << QStringList{"--send", port, "--frame", "2", good}
                                             << QByteArray() << 2 << good + ": hat nur 1 Bild, kein Bild 2";
    // A port in a missing folder cannot be opened.
    QTest::newRow("no port") << QStringList{"--send", port, good} << QByteArray() << 2
                             << port + ": Datei oder Ordner nicht gefunden";
    // /dev/null opens but is no terminal, so it is refused as a serial port.
    QTest::newRow("no serial port") << QStringList{"--send", "/dev/null", good} << QByteArray() << 2
                                    << "/dev/null: das ist keine serielle Schnittstelle";
}

// Runs the argument list with the given input and expects the status, one line of error that
// contains the message, and no output.
void ConvertCliTest::badInputs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Run run = Convert(arguments, input);
    // 1 for bad arguments, 2 for files and data that cannot be read or written, as the rows give
    // it.
    QCOMPARE(run.status, status);
    // One line, naming the file and the reason.
    QVERIFY2(run.error.count(QLatin1Char('\n')) == 1 && run.error.endsWith(QLatin1Char('\n')),
             qPrintable(run.error));
    // contains, not equality: the message may carry a prefix such as the program's name.
    QVERIFY2(run.error.contains(message), qPrintable(run.error));
    // A refused run writes nothing to standard output, not even part of a text.
    QVERIFY(run.out.isEmpty());
    // Nothing is written into the output folder of a batch that is refused; what was is removed, so
    // that the next case starts from an empty folder all the same.
    QDir output(folder_.filePath(QStringLiteral("leer")));
    // Lists the output folder, hidden entries included, before the check, so that the files are
    // removed even when the row fails.
    const QStringList written = output.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Removes each file written into the folder, so that a written file does not also fail the
    // rows after this one.
    for (const QString &name : written)
        output.remove(name);
    // Checked only after cleaning, and the message names what was written.
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
}

// A 5000-column image is cut to its left 4096 columns and its top 32 rows, and a notice on
// standard error says so; the run still succeeds.
void ConvertCliTest::wideImagesAreCutWithANotice()
{
    // As in the window: the left 4096 columns, in any format, and one line that says so.
    QImage wide(5000, 40, QImage::Format_RGB32);
    wide.fill(Qt::white);
    // Two black cells on either side of the cut: the one at column 4095 is kept and the one at
    // 4096 is cut off.
    wide.setPixelColor(4095, 0, Qt::black);
    wide.setPixelColor(4096, 0, Qt::black);
    // Raw PBM of 5000 columns takes 625 bytes a row, the leftmost pixel in the high bit of each
    // byte.
    QByteArray pbm = "P4\n5000 40\n";
    for (int y = 0; y < 40; ++y) {
        QByteArray row(625, '\0');
        if (y == 0) {
            // Column 4095 is bit 7 of byte 511 (4095 = 511 * 8 + 7), the lowest bit, 0x01.
            row[511] = char(0x01); // column 4095
            // Column 4096 is bit 0 of byte 512 (4096 = 512 * 8), the high bit, 0x80.
            row[512] = char(0x80); // column 4096
        }
        pbm += row;
    }
    // After trimming, only column 4095 remains: its cell in row 0 is the leftmost digit of the
    // first byte.
    const QByteArray expected =
        Lines({QStringLiteral("Data  &B10000000 ,  &B00000000 ,  &B00000000 ,  &B00000000")});
    // The same check for a PNG and a PBM, so both readers cut alike.
    for (const auto &[name, bytes] : {std::pair{"breit.png", Png(wide)}, std::pair{"breit.pbm", pbm}}) {
        const Run run = Convert({"--trim", Save(QLatin1String(name), bytes)});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, expected);
        // The notice names the file and both cuts, columns and rows; the status stays 0.
        QCOMPARE(run.error,
                 QStringLiteral("zarnit-convert: %1: Übernommen: nur die linken 4096 von 5000 Spalten, "
                                "nur die oberen 32 von 40 Zeilen.\n")
                     .arg(folder_.filePath(QLatin1String(name))));
    }
}

// The line of a column so many rows high with the given bytes first, the others clear.
QString HeightLine(int height, std::initializer_list<const char *> first)
{
    // For a height of 16 and {"10000000"}, for instance, the line is "Data  &B10000000 ,
    // &B00000000".
    QStringList bytes;
    for (const char *byte : first)
        bytes << QStringLiteral("&B") + QLatin1String(byte);
    // Missing bytes are filled with clear ones up to the byte count of the height.
    while (bytes.size() < BytesPerColumn(height))
        bytes << QStringLiteral("&B00000000");
    // mid cuts bytes past the height: for 8 rows only the first of the given bytes stays.
    return QStringLiteral("Data  ") + bytes.mid(0, BytesPerColumn(height)).join(QStringLiteral(" ,  "));
}

void ConvertCliTest::picturesTakeTheHeight_data()
{
    // The image bytes, the rows the image has, and the height asked for.
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("imageRows");
    QTest::addColumn<int>("height");
    // Two columns: the top-left cell and the cell in row 19 on the right.
    QImage png(2, 20, QImage::Format_RGB32);
    png.fill(Qt::white);
    // The cell at row 0 is in the first byte at every height.
    png.setPixelColor(0, 0, Qt::black);
    // The cell at row 19 is in the third byte, so it survives only at 24 and 32 rows.
    png.setPixelColor(1, 19, Qt::black);
    // Plain PBM, the first row given with the header, rows 1 to 19 by the loop.
    QByteArray pbm = "P1\n2 20\n10\n";
    for (int y = 1; y < 20; ++y)
        pbm += y == 19 ? "01\n" : "00\n";
    // GifBytes writes frames as they are, so this GIF has the full 32 rows and is cut at every
    // lower height.
    Frames frames(2); // a GIF of two frames, each of the 32 rows of a picture
    for (Frame &frame : frames) {
        // PictureFromRows is 32 rows high by default, hence 32 in the table below.
        frame.picture = PictureFromRows(2, {"#."});
        frame.picture.SetPixel(1, 19, 1);
    }
    const struct {
        const char *name;
        QByteArray bytes;
        int rows;
    } images[] = {
        {"png", Png(png), 20}, {"pbm", pbm, 20}, {"gif", QByteArray::fromStdString(GifBytes(frames)), 32}};
    // Each image under each of the four heights.
    for (const auto &image : images)
        for (int height : {8, 16, 24, 32})
            QTest::addRow("%s --height %d", image.name, height) << image.bytes << image.rows << height;
}

void ConvertCliTest::picturesTakeTheHeight()
{
    QFETCH(QByteArray, image);
    QFETCH(int, imageRows);
    QFETCH(int, height);
    // A GIF starts with "GIF", so its output is the frames text with headings and durations and
    // not the plain lines.
    const bool gif = image.startsWith("GIF");
    // The image comes through standard input, hence "Standardeingabe" in the expected notice.
    const Run run = Convert({"--height", QString::number(height), "-"}, image);
    QCOMPARE(run.status, 0);
    // Row 19 is in the third byte: cut off below 24 rows.
    const QString right = HeightLine(height, {"00000000", "00000000", height > 16 ? "00010000" : "00000000"});
    // The left column's top cell is in the first byte at every height; its line comes second,
    // since columns run right to left.
    const QString left = HeightLine(height, {"10000000"});
    // The lines of one picture, right column first.
    const QStringList picture{right, left};
    // Each of the two GIF frames gets its heading at the default 100 ms, and the durations close
    // the text.
    QCOMPARE(run.out,
             Lines(gif ? QStringList{"Bild1: ' 100 ms"} + picture + QStringList{"Bild2: ' 100 ms"} + picture +
                             QStringList{"Dauer: ' Millisekunden je Bild", "Data 100% , 100%"}
                       : picture));
    // Only a height below the image's rows brings the notice; at 32 rows a 20-row PNG gets no
    // notice.
    QCOMPARE(run.error, height < imageRows
                            ? QStringLiteral("zarnit-convert: Standardeingabe: Übernommen: nur "
                                             "die oberen %1 von %2 Zeilen.\n")
                                  .arg(height)
                                  .arg(imageRows)
                            : QString());
    // Under a threshold the same cells.
    const Run threshold = Convert({"--height", QString::number(height), "--threshold", "128", "-"}, image);
    // The fixture is pure black and white, so a threshold of 128 gives the same cells as the
    // default conversion.
    QCOMPARE(threshold.out, run.out);
}

void ConvertCliTest::textInAPixelFontTakesTheHeight()
{
    // The probe font is 8 rows high; moved down by 4, its lower half lies beyond a picture of 8 rows.
    const PixelTextOptions look{1, 1, 4};
    // The same text at each height, against the core's picture cut to that height.
    for (int height : {8, 16, 24, 32}) {
        TBitImage expected = CorePicture(Probe, QStringLiteral("AW"), look);
        // The core must have drawn something wider than two columns for the comparison to mean
        // anything.
        QVERIFY(expected.Width() > 2);
        // SetHeight clears the rows below the height, as the command line's picture is expected to
        // do.
        expected.SetHeight(height);
        const QStringList arguments =
            QStringList{"--text", "AW", "--font", Probe, "--height", QString::number(height)} +
            LookArguments(look);
        const Run run = Convert(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.error, QString());
        // The Data lines are those the core writes for the cut picture, with no notice on standard
        // error.
        QCOMPARE(run.out, QByteArray::fromStdString(BuildDataText(expected, DataOptions()) + "\r\n"));
        const QString image = folder_.filePath(QStringLiteral("text.png"));
        // Drawn into an image, the text gives exactly the chosen height.
        QCOMPARE(Convert(arguments + QStringList{"--to-image", image}).status, 0);
        QCOMPARE(QImage(image).height(), height);
    }
}

// A picture of the most columns in every format as the core writes it, and through a GIF back.
void ConvertCliTest::theWidestPictureInEveryFormat()
{
    // The seed of the random picture, named in every failure.
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    const TBitImage picture = PatternPicture("random", TBitImage::MaxWidth, random);
    // Plain PBM, its digits run together without spaces: netpbm allows that for P1.
    QByteArray pbm = "P1\n4096 32\n";
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < TBitImage::MaxWidth; ++x)
            pbm += picture.GetPixel(x, y) ? '1' : '0';
        pbm += '\n';
    }
    const QString path = Save(QStringLiteral("breit.pbm"), pbm);
    // Each text format in turn, named on the command line by its commandName.
    for (const TextFormatInfo &info : AllTextFormats()) {
        OutputFormat output;
        // Only the format is set; the other output settings keep their defaults.
        output.format = info.format;
        const QString context = QStringLiteral("%1, seed %2").arg(QLatin1String(info.commandName)).arg(seed);
        // Each run reads the same 4096-column file from disk.
        const Run run = Convert({"--format", info.commandName, path});
        QVERIFY2(run.status == 0 && run.error.isEmpty(), qPrintable(context + run.error));
        // The text must be exactly the core's, with the final CR LF added.
        QVERIFY2(run.out ==
                     QByteArray::fromStdString(
                         BuildFramesText({Frame{picture, Frame::DefaultDuration}}, {}, output) + "\r\n"),
                 qPrintable(context));
        // Back through --to-image into a GIF and a PNG, reading each format's own text.
        for (const char *suffix : {"gif", "png"}) {
            const QString image = folder_.filePath(QStringLiteral("breit-zurueck.") + QLatin1String(suffix));
            const Run written = Convert({"--to-image", image}, run.out);
            QVERIFY2(written.status == 0, qPrintable(context + written.error));
            const QImage read(image);
            // 4096 is even, so no clear column is added.
            QCOMPARE(read.size(), QSize(TBitImage::MaxWidth, 32));
            // Black is a set cell and everything else clear, checked for all 131072 cells.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < TBitImage::MaxWidth; ++x)
                    QVERIFY2((read.pixel(x, y) == qRgb(0, 0, 0)) == (picture.GetPixel(x, y) != 0),
                             qPrintable(
                                 context +
                                 QStringLiteral(", %1 cell %2,%3").arg(QLatin1String(suffix)).arg(x).arg(y)));
        }
    }
}

// The text says how high its picture is. This needs the text readers that take the height from the
// bytes of a line.
void ConvertCliTest::dataLinesOfEightRowsGiveAnImageOfEightRows()
{
    // Each line has one byte, so the text describes an 8-row picture. The first line is the right
    // column with row 7 set, since row 0 is the leftmost digit of a byte; the second is the left
    // column with row 0 set.
    const QByteArray text = "Data  &B00000001\r\nData  &B10000000\r\n";
    for (const char *suffix : {"png", "pbm", "gif"}) {
        const QString image = folder_.filePath(QStringLiteral("acht.") + QLatin1String(suffix));
        // No --height is given; the reader takes the height from the line's byte count.
        const Run run = Convert({"--to-image", image}, text);
        QVERIFY2(run.status == 0, qPrintable(run.error));
        const QImage read(image);
        // Two columns, eight rows: the image's height follows the text.
        QCOMPARE(read.size(), QSize(2, 8));
        // Columns right to left: row 7 on the right, row 0 on the left.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 2; ++x)
                QCOMPARE(read.pixel(x, y) == qRgb(0, 0, 0), (x == 0 && y == 0) || (x == 1 && y == 7));
        // And back into the same text, at that height.
        QCOMPARE(Convert({"--height", "8", image}).out, text);
    }
}

void ConvertCliTest::endlessInputEndsWithAnError_data()
{
    // A path starting with '/' is fed as standard input, a plain name is run as a program whose
    // output becomes the input, and an empty source means the file is an argument.
    QTest::addColumn<QString>("source"); // a program whose output is the input, or a file
    QTest::addColumn<QStringList>("arguments");
    // /dev/zero never ends, so the reader has to stop at its bound.
    QTest::newRow("/dev/zero as the file") << QString() << QStringList{"/dev/zero"};
    QTest::newRow("/dev/zero as standard input") << QStringLiteral("/dev/zero") << QStringList{"-"};
    QTest::newRow("a pipe that never ends") << QStringLiteral("yes") << QStringList{"-"};
    // yes writes lines without end; as Data lines they have to end at the same bound.
    QTest::newRow("Data lines that never end") << QStringLiteral("yes") << QStringList{"--to-image", "x.png"};
}

void ConvertCliTest::endlessInputEndsWithAnError()
{
    QFETCH(QString, source);
    QFETCH(QStringList, arguments);
    QProcess feeder;
    QProcess convert;
    // The working folder is the temporary one, so a relative x.png would be written there.
    convert.setWorkingDirectory(folder_.path());
    // From a file the input starts at once; a program's output needs the pipe set up before the
    // feeder starts.
    if (source.startsWith(QLatin1Char('/'))) {
        convert.setStandardInputFile(source);
    } else if (!source.isEmpty()) {
        // The pipe is set before both processes start; convert starts after the feeder.
        feeder.setStandardOutputProcess(&convert);
        feeder.start(source);
    }
    convert.start(QStringLiteral(ZARNIT_CONVERT), arguments);
    // A minute: reading up to the bound takes longer than the usual run.
    QVERIFY(convert.waitForFinished(60000));
    // Input past the bound is a data fault, status 2.
    QCOMPARE(convert.exitCode(), 2);
    const QString error = QString::fromUtf8(convert.readAllStandardError());
    // A single line that names the bound of 256 MiB.
    QVERIFY2(error.count(QLatin1Char('\n')) == 1 && error.contains(QStringLiteral("mehr als 256 MiB")),
             qPrintable(error));
    QVERIFY(convert.readAllStandardOutput().isEmpty());
    // Endless Data lines must not leave a partial image behind.
    QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("x.png"))));
    // yes would go on writing into a closed pipe, so the feeder is stopped here.
    feeder.kill();
    feeder.waitForFinished();
}

void ConvertCliTest::failuresLeaveOutputsAlone()
{
    // An existing output with old content that a failed run must not touch.
    const QString kept = Save(QStringLiteral("alt.bas"), "alter Inhalt");
    // A PNG signature followed by garbage fails after the output is named, so the output must
    // survive an error during reading.
    const QString broken = Save(QStringLiteral("kaputt.png"), "\x89PNG\r\n\x1a\n kaputt");
    // Status 2 for the broken PNG.
    QCOMPARE(Convert({"-o", kept, broken}).status, 2);
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content must be there byte for byte.
    QCOMPARE(file.readAll(), QByteArray("alter Inhalt"));
    file.close();
    // A good run replaces it whole and leaves no temporary file beside it.
    QCOMPARE(Convert({"-o", kept, Save(QStringLiteral("gut.pbm"), Netpbm("P4"))}).status, 0);
    // The same QFile is reopened to read what the good run wrote in place of the old content.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Lines({E, C2, E, C0}));
    // Counts the entries whose names begin with alt.bas, hidden ones included: only the output
    // itself may be there.
    QCOMPARE(QDir(folder_.path()).entryList({QStringLiteral("alt.bas*")}, QDir::Files | QDir::Hidden).size(),
             1);
    // Devices are written in place, never renamed over.
    QCOMPARE(Convert({"-o", "/dev/full", Save(QStringLiteral("gut.pbm"), Netpbm("P4"))}).status, 2);
    // After the failed write, /dev/full is still a device and has not been replaced by a regular
    // file.
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists() &&
            !QFileInfo(QStringLiteral("/dev/full")).isFile());
    // Writing through /dev/stdout sends the text to the run's own standard output.
    const Run toOutput = Convert({"-o", "/dev/stdout", folder_.filePath(QStringLiteral("gut.pbm"))});
    QCOMPARE(toOutput.status, 0);
    // The text arrives whole on standard output.
    QCOMPARE(toOutput.out, Lines({E, C2, E, C0}));
}

void ConvertCliTest::outputThroughADescriptorWritesWhereItStands_data()
{
    // A shell script: $0 is zarnit-convert, $1 the image, $2 the log, $3 a link to /dev/stdout.
    QTest::addColumn<QString>("script");
    // Appending via the shell to the log through /dev/stdout: the program must write at the end
    // and keep "alt".
    QTest::newRow("/dev/stdout, appended") << "exec \"$0\" -o /dev/stdout \"$1\" >>\"$2\"";
    // The same descriptor named through /proc.
    QTest::newRow("/proc/self/fd/1, appended") << "exec \"$0\" -o /proc/self/fd/1 \"$1\" >>\"$2\"";
    // Descriptor 3, opened by the shell for appending.
    QTest::newRow("/dev/fd/3, appended") << "exec \"$0\" -o /dev/fd/3 \"$1\" 3>>\"$2\"";
    // A symbolic link to /dev/stdout is followed like the path itself.
    QTest::newRow("a link to /dev/stdout") << "exec \"$0\" -o \"$3\" \"$1\" >>\"$2\"";
    // The shell's own descriptor is another process's.
    QTest::newRow("the shell's descriptor, appended") << "exec 3>>\"$2\"; \"$0\" -o /proc/$$/fd/3 \"$1\"";
    // Opened for writing, not appending; the shell's echo has already moved the descriptor past
    // "alt", and the text must follow from there.
    QTest::newRow("the shell's descriptor, after what it wrote")
        << "exec 3>\"$2\"; echo alt >&3; \"$0\" -o /proc/$$/fd/3 \"$1\"";
}

// An output that names a descriptor is written through it, where it stands: the file the shell
// appends to keeps its text, and is never replaced.
void ConvertCliTest::outputThroughADescriptorWritesWhereItStands()
{
    // Each row's script writes the pictures through its own form of descriptor.
    QFETCH(QString, script);
    // Every row starts from a log that holds "alt" and a newline.
    const QString log = Save(QStringLiteral("log.txt"), "alt\n");
    const QString link = folder_.filePath(QStringLiteral("ausgabe-link"));
    // Removed first, since QFile::link does not replace an existing link.
    QFile::remove(link);
    QVERIFY(QFile::link(QStringLiteral("/dev/stdout"), link));
    // The log's inode before the run, compared after it.
    const ino_t inode = InodeOf(log);
    QProcess shell;
    // For sh -c the word after the script becomes $0, so $0 is the program, $1 the image, $2 the
    // log and $3 the link.
    shell.start(QStringLiteral("sh"), {"-c", script, QStringLiteral(ZARNIT_CONVERT),
                                       Save(QStringLiteral("gut.pbm"), Netpbm("P4")), log, link});
    QVERIFY(shell.waitForFinished(20000));
    // The script ends with the converter's exit status.
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QString());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content followed by the text: written where the descriptor stood, not over the
    // start.
    QCOMPARE(file.readAll(), "alt\n" + Lines({E, C2, E, C0}));
    // Same inode: the log was not replaced by a file renamed over it.
    QCOMPARE(InodeOf(log), inode);
}

// An interlaced PNG of as many pixels as the bound allows is read whole; one row more is refused
// (in the bad inputs).
void ConvertCliTest::anInterlacedPngIsReadUpToItsBound()
{
    // 8192 * 4096 = 33554432 pixels, exactly the bound; the bad inputs test the same width with
    // one row more.
    const Run run =
        Convert({Save(QStringLiteral("zeilensprung-grenze.png"), BlackInterlacedPng(8192, 4096))});
    // The image is read whole and cut to 4096 x 32, which is a notice, not an error.
    QCOMPARE(run.status, 0);
    // The notice names both cuts.
    QVERIFY2(run.error.endsWith(QStringLiteral(
                 ": Übernommen: nur die linken 4096 von 8192 Spalten, nur die oberen 32 von 4096 Zeilen.\n")),
             qPrintable(run.error));
    // One dark colour only: every cell set.
    const QString set = QStringLiteral("Data  &B11111111 ,  &B11111111 ,  &B11111111 ,  &B11111111");
    // 4096 lines, one per column, all set.
    QCOMPARE(run.out, Lines(QStringList(TBitImage::MaxWidth, set)));
}

void ConvertCliTest::severalImagesIntoAFolder()
{
    // An existing folder as -o puts each text there under the image's own base name.
    QDir(folder_.path()).mkpath(QStringLiteral("ziel"));
    const QString target = folder_.filePath(QStringLiteral("ziel"));
    // A plain PBM and a PNG of the same fixture, left to right.
    const Run run = Convert({"--left-to-right", "-o", target, Save(QStringLiteral("eins.pbm"), Netpbm("P1")),
                             Save(QStringLiteral("zwei.png"), Png(Fixture(QImage::Format_RGB32)))});
    QCOMPARE(run.status, 0);
    // One .bas file for each image, named after the image.
    QCOMPARE(QDir(target).entryList(QDir::Files), (QStringList{"eins.bas", "zwei.bas"}));
    QFile file(target + QStringLiteral("/zwei.bas"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Left to right, the first line is column 0, whose top cell is set.
    QVERIFY(file.readAll().startsWith("Data  &B10000000 "));
}

void ConvertCliTest::helpVersionAndTallImages()
{
    // Help goes to standard output with status 0.
    const Run help = Convert({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(QString::fromUtf8(help.out).startsWith(QStringLiteral("Aufruf: zarnit-convert")));
    QVERIFY(QString::fromUtf8(help.out).contains(QStringLiteral("Rückgabewert")));
    // The version line is the program's name and ProgramVersion.
    QCOMPARE(Convert({"--version"}).out, QByteArray("zarnit-convert ") + ProgramVersion + '\n');
    // A higher image gives its top 32 rows, and says so.
    QImage tall(2, 40, QImage::Format_RGB32);
    // The cell at row 35 lies below the 32 kept rows; the one at row 31 is the last row kept.
    tall.fill(Qt::white);
    tall.setPixelColor(1, 35, Qt::black);
    tall.setPixelColor(0, 31, Qt::black);
    const Run run = Convert({Save(QStringLiteral("hoch.png"), Png(tall))});
    QCOMPARE(run.status, 0);
    // The right column first: it is clear, since its only cell was cut. Then the left column, with
    // row 31 as the last digit of the fourth byte.
    QCOMPARE(run.out,
             Lines({E, QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001")}));
    // The notice names only the rows: the width of 2 fits.
    QVERIFY(run.error.endsWith(QStringLiteral(": Übernommen: nur die oberen 32 von 40 Zeilen.\n")));
}

void ConvertCliTest::framesOfAGif()
{
    // Two frames 2 columns wide: the first with its top-left cell set, the second with its
    // bottom-right one, standing 100 and 250 ms; written out by hand.
    Frames frames(2);
    // The first frame is set from ASCII art; the second gets its width and its cell directly.
    frames[0].picture = PictureFromRows(2, {"#."});
    // A new frame's picture is 32 columns wide; 2 makes both frames equal in width.
    frames[1].picture.SetWidth(2);
    // The bottom-right cell: column 1, row 31.
    frames[1].picture.SetPixel(1, 31, 1);
    frames[1].duration = 250;
    const QString gif = Save(QStringLiteral("zwei.gif"), QByteArray::fromStdString(GifBytes(frames)));
    const QString last = QStringLiteral("Data  &B00000000 ,  &B00000000 ,  &B00000000 ,  &B00000001");
    // A GIF of two frames gives the frames text, not plain lines.
    const Run run = Convert({gif});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.error, QString());
    // Each frame under its heading, columns right to left; at the end the line of durations, one
    // value per frame.
    QCOMPARE(run.out, Lines({"Bild1: ' 100 ms", E, C0, "Bild2: ' 250 ms", last, E,
                             "Dauer: ' Millisekunden je Bild", "Data 100% , 250%"}));
    // And back into a GIF with the same frames and durations.
    const QString back = folder_.filePath(QStringLiteral("zurueck.gif"));
    // The frames text back into a GIF.
    QCOMPARE(Convert({"--to-image", back}, run.out).status, 0);
    QFile file(back);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Read by the core's GIF reader, not through QImage, so that frames and durations can be
    // compared.
    const GifReadResult read = ReadGif(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size()));
    QCOMPARE(QString::fromStdString(read.error), QString());
    QCOMPARE(read.frames.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
        // Cells compared as rows of text, so a failure shows the two pictures.
        QCOMPARE(RowsOf(read.frames[i].picture), RowsOf(frames[i].picture));
        // The durations must survive the round trip: 100 and 250.
        QCOMPARE(read.frames[i].duration, frames[i].duration);
    }
    // A GIF of one frame gives the text of one picture, as any other image does.
    const QString one = Save(QStringLiteral("eins.gif"), QByteArray::fromStdString(GifBytes({frames[0]})));
    // One frame gives only the two columns, with no heading or durations.
    QCOMPARE(Convert({one}).out, Lines({E, C0}));
    // Standard output that takes nothing fails the run with a message, the frames as any picture.
    for (const QString &input : {gif, one}) {
        QProcess process;
        // Standard output to /dev/full, which takes nothing.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(ZARNIT_CONVERT), {input});
        QVERIFY(process.waitForFinished(20000));
        // Failing to write standard output is a fault with status 2, for a frames text as for a
        // single picture.
        QCOMPARE(process.exitCode(), 2);
        // The message names standard output, not a file.
        QVERIFY(QString::fromUtf8(process.readAllStandardError())
                    .startsWith(QStringLiteral("zarnit-convert: Standardausgabe: ")));
    }
}

// PNG, PBM and GIF written by --to-image and read again: all set, all clear, one cell and random
// pictures of 2 and 4096 columns, and the frames of a GIF with frames all set among them.
void ConvertCliTest::everyImageItWritesReadsBackExactly()
{
    const unsigned seed = TestSeed();
    std::mt19937 random(seed);
    // Text to image and back: writes the frames' text to an image with --to-image, converts the
    // image back to text and parses it. It gives all error messages joined, empty when none, and
    // the frames read back.
    const auto roundTrip = [this](const Frames &frames, const char *suffix) {
        const QString image = folder_.filePath(QStringLiteral("zurueck.") + QLatin1String(suffix));
        const Run written =
            Convert({"--to-image", image}, QByteArray::fromStdString(BuildFramesText(frames, {}) + "\r\n"));
        const Run read = Convert({image});
        const DataParseResult parsed = ParseDataText(read.out.toStdString(), {});
        // Errors of both runs and the parser, for one message on failure.
        return std::pair{written.error + read.error + QString::fromStdString(parsed.error), parsed.frames};
    };
    // All three image kinds, each pattern of PictureFixture, at the narrowest and widest width.
    for (const char *suffix : {"png", "pbm", "gif"})
        for (const char *pattern : Patterns)
            for (int width : {2, TBitImage::MaxWidth}) {
                // A single frame, so PNG and PBM, which hold one picture only, can carry it.
                const Frames frames{{PatternPicture(pattern, width, random), Frame::DefaultDuration}};
                const auto [errors, back] = roundTrip(frames, suffix);
                const QString context = QStringLiteral("%1, %2, %3 columns, seed %4")
                                            .arg(QLatin1String(suffix), QLatin1String(pattern))
                                            .arg(width)
                                            .arg(seed);
                // Exactly one frame must come back, without any error.
                QVERIFY2(errors.isEmpty() && back.size() == 1, qPrintable(context + errors));
                QVERIFY2(RowsOf(back.front().picture) == RowsOf(frames.front().picture), qPrintable(context));
            }
    // Five frames, which only a GIF can hold.
    for (int width : {2, TBitImage::MaxWidth}) {
        Frames frames;
        for (const char *pattern : {"all set", "random", "all clear", "all set", "one cell"})
            frames.push_back(
                {PatternPicture(pattern, width, random), 10 * static_cast<int>(frames.size() + 1)});
        const auto [errors, back] = roundTrip(frames, "gif");
        QVERIFY2(errors.isEmpty() && back.size() == frames.size(), qPrintable(errors));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Each frame must come back in its place with its cells.
            QVERIFY2(RowsOf(back[i].picture) == RowsOf(frames[i].picture),
                     qPrintable(QStringLiteral("frame %1, %2 columns, seed %3").arg(i).arg(width).arg(seed)));
            // And with its duration.
            QCOMPARE(back[i].duration, frames[i].duration);
        }
    }
}

void ConvertCliTest::aGifGivesTheWindowsText()
{
    // GIFs made elsewhere (frames over frames, transparency, interlacing) and one 1000 columns wide.
    Frames wide(3);
    // Each frame sets one cell near the right end: frame 0 at (997, 0), frame 1 at (998, 1), frame
    // 2 at (999, 2).
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wide[i].picture.SetWidth(1000);
        wide[i].picture.SetPixel(static_cast<int>(997 + i), static_cast<int>(i), 1);
        // 70 ms, away from the default 100, so a lost duration would show.
        wide[i].duration = 70;
    }
    QStringList paths;
    // GIFs from the fixtures folder: optimised frames, transparency, frames drawn over frames,
    // interlacing.
    for (const char *name : {"punkt-optimiert.gif", "punkt-durchsichtig.gif", "punkt-ueberlagert.gif",
                             "muster-zeilensprung.gif"})
        paths << QStringLiteral(ZARNIT_FIXTURES "/") + QLatin1String(name);
    // The wide GIF made above, added to the fixture paths.
    paths << Save(QStringLiteral("breit.gif"), QByteArray::fromStdString(GifBytes(wide)));
    for (const QString &path : paths) {
        // What "Öffnen" makes of the same file.
        const ReadFrames opened = ReadFramesFile(path);
        // Each file must open in the core before the comparison.
        QVERIFY2(!opened.frames.empty(), qPrintable(opened.error));
        for (unsigned flags = 0; flags < 16; ++flags) {
            // The height of the first frame, so both sides keep the same rows.
            const Run run = Convert(OptionArguments(static_cast<int>(flags)) +
                                    HeightArguments(opened.frames.front().picture) + QStringList{path});
            QVERIFY2(run.status == 0, qPrintable(path + run.error));
            // BuildFramesText of the opened frames under the same options: the window's text for
            // the file.
            const std::string window = BuildFramesText(opened.frames, OptionsFromFlags(flags)) + "\r\n";
            QVERIFY2(run.out == QByteArray::fromStdString(window),
                     qPrintable(QStringLiteral("%1 flags %2").arg(path).arg(flags)));
        }
    }
}

void ConvertCliTest::severalFramesOnlyIntoAGif()
{
    // Two frames in the frames text.
    const QByteArray text = "Bild1:\r\nData 1,0,0,0\r\nBild2:\r\nData 2,0,0,0\r\n";
    for (const char *name : {"aus.png", "aus.pbm"}) {
        const QString target = folder_.filePath(QLatin1String(name));
        // A PNG or a PBM cannot hold two frames, so the run is refused.
        const Run run = Convert({"--to-image", target}, text);
        QCOMPARE(run.status, 2);
        QVERIFY2(
            run.error.contains(QStringLiteral("die Data-Zeilen haben 2 Bilder; sie passen nur in ein GIF")),
            qPrintable(run.error));
        // Nothing written, not even the first frame.
        QVERIFY(!QFileInfo::exists(target));
    }
}

// Each format with a name, in flash, under option sets: the window's text for the same file, read
// back by --to-image into the picture; a folder takes the format's extension.
void ConvertCliTest::everyFormatAsTheWindowWritesIt()
{
    // The fixture again: 3 pixels wide, so a 4-column picture.
    const QString path = Save(QStringLiteral("drei.png"), Png(Fixture(QImage::Format_RGB32)));
    // What "Öffnen" makes of the file, the picture every format is compared with.
    const TBitImage opened = PictureOfImage(QImage(path));
    for (const TextFormatInfo &info : AllTextFormats())
        for (int flags : {0, 5, 10, 15}) {
            OutputFormat output;
            output.format = info.format;
            // A name given explicitly, for formats that name their arrays.
            output.name = "zeichen";
            // PROGMEM only for the C array and only with flags 5, so one case tests it.
            output.progmem = info.format == TextFormat::CArray && flags == 5;
            // The command line gets the same options, height, format and name as the window's
            // text.
            QStringList arguments = OptionArguments(flags) + HeightArguments(opened) +
                                    QStringList{"--format", info.commandName, "--name", "zeichen"};
            if (output.progmem)
                arguments << QStringLiteral("--progmem");
            const QString context =
                QStringLiteral("%1, flags %2").arg(QLatin1String(info.commandName)).arg(flags);
            const Run run = Convert(arguments + QStringList{path});
            QVERIFY2(run.status == 0, qPrintable(context + run.error));
            // The window's text for the same picture and settings.
            const std::string window =
                BuildFramesText({Frame{opened, Frame::DefaultDuration}}, OptionsFromFlags(flags), output) +
                "\r\n";
            QVERIFY2(run.out == QByteArray::fromStdString(window),
                     qPrintable(context + QString::fromLatin1(run.out)));
            const QString back = folder_.filePath(QStringLiteral("zurueck.pbm"));
            // Read back into an image with the same options so that they are undone.
            const Run written = Convert(QStringList{"--to-image", back} + OptionArguments(flags), run.out);
            QVERIFY2(written.status == 0, qPrintable(context + written.error));
            const QImage image(back);
            // Trim leaves out the clear column on the right only.
            QCOMPARE(image.width(), OptionsFromFlags(flags).trim ? 3 : 4);
            // Black means set, checked against the window's picture.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY2((image.pixel(x, y) == qRgb(0, 0, 0)) == (opened.GetPixel(x, y) != 0),
                             qPrintable(context + QStringLiteral(" cell %1,%2").arg(x).arg(y)));
        }
    QDir(folder_.path()).mkpath(QStringLiteral("formate"));
    const QString target = folder_.filePath(QStringLiteral("formate"));
    // Two images into one folder in three formats: each format adds its own extension.
    for (const char *format : {"c", "python", "basic-hex"})
        QCOMPARE(
            Convert({"--format", format, "-o", target, path, Save(QStringLiteral("vier.pbm"), Netpbm("P1"))})
                .status,
            0);
    // The .bas files come from "basic-hex", the .h files from C and the .py files from Python.
    QCOMPARE(QDir(target).entryList(QDir::Files),
             (QStringList{"drei.bas", "drei.h", "drei.py", "vier.bas", "vier.h", "vier.py"}));
}

void ConvertCliTest::sameCellsAsTheImportDialog()
{
    // Each image as "Bild importieren…" in its own size makes it, under thresholds across the slider
    // and dithering, against the command line's text of the same file.
    const quint32 seed = TestSeed();
    // The seed of the random colours, named in every failure.
    QRandomGenerator random(seed);
    // Every pixel of an image from its place.
    const auto painted = [](QSize size, QImage::Format format, const std::function<QRgb(int, int)> &colour) {
        // Painted pixel by pixel with setPixel, in the format given.
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, colour(x, y));
        return image;
    };
    // The grey rises by one step a column: 0 at the left and 255 at column 255, so each threshold
    // falls somewhere along it.
    const auto greyRamp = [](int x, int) { return qRgb(x, x, x); };
    // Soft shapes in colour with grain, as a photo has them.
    const auto photoLike = [&random](int x, int y) {
        // The shape rises and falls by up to 100 around 128.
        const double shape = 100 * std::sin(x / 7.0) * std::cos(y / 5.0);
        const auto channel = [&](int offset) {
            // Red is 20 higher and blue 40 lower; random.bounded(61) - 30 adds grain from -30 to
            // 30, and clamp keeps each channel within 0 to 255.
            return std::clamp(int(128 + shape) + offset + int(random.bounded(61)) - 30, 0, 255);
        };
        return qRgb(channel(20), channel(0), channel(-40));
    };
    // Random colours at random alpha, so transparency meets every threshold.
    const auto seeThrough = [&random](int, int) {
        return qRgba(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)),
                     int(random.bounded(256)));
    };
    // Images that exercise the conversion: a grey ramp, photo-like colours, transparency, very
    // narrow and very wide sizes, and 16 bits a channel.
    const struct {
        const char *name;
        QImage image;
    } images[] = {
        {"grey ramp", painted({256, 32}, QImage::Format_Grayscale8, greyRamp)},
        {"photo-like 120 x 40", painted({120, 40}, QImage::Format_RGB32, photoLike)},
        {"transparency 41 x 20", painted({41, 20}, QImage::Format_ARGB32, seeThrough)},
        {"2 x 32", painted({2, 32}, QImage::Format_RGB32, photoLike)},
        {"1 x 5", painted({1, 5}, QImage::Format_ARGB32, seeThrough)},
        {"wide 1200 x 33", painted({1200, 33}, QImage::Format_RGB32, photoLike)},
        // 16 bits a channel, each grey between two 8-bit ones: both sides must round alike.
        {"16-bit grey",
         [] {
             QImage image(256, 32, QImage::Format_Grayscale16);
             for (int y = 0; y < 32; ++y)
                 for (int x = 0; x < 256; ++x)
                     reinterpret_cast<quint16 *>(image.scanLine(y))[x] = quint16(x * 256 + y * 8);
             return image;
         }()},
        {"16-bit colour with alpha",
         [] {
             QImage image(64, 32, QImage::Format_RGBA64);
             for (int y = 0; y < 32; ++y)
                 for (int x = 0; x < 64; ++x)
                     image.setPixelColor(x, y,
                                         QColor::fromRgba64(quint16(x * 1024 + 127), quint16(y * 2048 + 128),
                                                            quint16(x * y * 31), quint16(65535 - y * 1000)));
             return image;
         }()},
    };
    // Each image is saved under one name and compared under every conversion.
    for (const auto &each : images) {
        const QString path = Save(QStringLiteral("dialog.png"), Png(each.image));
        // "Bild importieren…" at the image's own size, without scaling.
        ImageImport dialogImage(path);
        // Load gives an empty message when the image was read.
        QCOMPARE(dialogImage.Load(ImageImport::Size::Original), QString());
        const struct {
            QStringList arguments;
            ImageImport::Conversion conversion;
            int threshold;
        } conversions[] = {
            {{"--threshold", "0"}, ImageImport::Conversion::Threshold, 0},
            {{"--threshold", "50"}, ImageImport::Conversion::Threshold, 50},
            {{"--threshold=100"}, ImageImport::Conversion::Threshold, 100},
            {{"--threshold", "128"}, ImageImport::Conversion::Threshold, 128},
            {{"--threshold", "255"}, ImageImport::Conversion::Threshold, 255},
            {{"--dither"}, ImageImport::Conversion::Dither, DefaultThreshold},
        };
        // Thresholds at both ends and across the slider, then dithering at the default threshold.
        for (const auto &conversion : conversions) {
            ImageImport::Settings settings;
            settings.size = ImageImport::Size::Original;
            settings.conversion = conversion.conversion;
            settings.threshold = conversion.threshold;
            // The dialog's picture for these settings.
            const TBitImage dialog = dialogImage.Convert(settings);
            // The command line gets the same conversion and the dialog's height.
            const Run run = Convert(conversion.arguments + HeightArguments(dialog) + QStringList{path});
            const QString context =
                QStringLiteral("seed %1, %2, %3").arg(seed).arg(each.name, conversion.arguments.join(' '));
            QVERIFY2(run.status == 0, qPrintable(context + ": " + run.error));
            // The dialog's picture as Data lines, with default options.
            const std::string text = BuildDataText(dialog, DataOptions()) + "\r\n";
            QVERIFY2(run.out == QByteArray::fromStdString(text), qPrintable(context));
        }
    }
    // A GIF's frames, each as its screen shows it: grey between black and white, a transparent
    // pixel over what the frame before left, an interlaced pattern.
    for (const char *name : {"grau-folge.gif", "punkt-durchsichtig.gif", "muster-zeilensprung.gif"}) {
        // GIFs from the fixtures folder, read frame by frame as the dialog does.
        const QString path = QStringLiteral(ZARNIT_FIXTURES "/") + QLatin1String(name);
        ImageImport dialogImage(path);
        QCOMPARE(dialogImage.Load(ImageImport::Size::Original), QString());
        // -1 stands for dithering here; 0, 100 and 255 are thresholds.
        for (const int threshold : {-1, 0, 100, 255}) {
            ImageImport::Settings settings;
            settings.size = ImageImport::Size::Original;
            settings.conversion =
                threshold < 0 ? ImageImport::Conversion::Dither : ImageImport::Conversion::Threshold;
            // Dithering still needs a threshold in the settings; -1 becomes 0.
            settings.threshold = std::max(threshold, 0);
            const QStringList arguments = threshold < 0
                                              ? QStringList{"--dither"}
                                              : QStringList{"--threshold", QString::number(threshold)};
            // All frames of the GIF, each as its screen shows it.
            const Frames frames = dialogImage.ConvertAll(settings);
            // The first frame's height stands for all frames.
            const Run run = Convert(arguments + HeightArguments(frames.front().picture) + QStringList{path});
            const QString context = QStringLiteral("%1 %2").arg(QLatin1String(name), arguments.join(' '));
            QVERIFY2(run.status == 0, qPrintable(context + ": " + run.error));
            // The frames text of the dialog's frames.
            const std::string text = BuildFramesText(frames, DataOptions()) + "\r\n";
            QVERIFY2(run.out == QByteArray::fromStdString(text), qPrintable(context));
        }
    }
}

void ConvertCliTest::valuesAfterAnEqualsSign_data()
{
    QTest::addColumn<QStringList>("joined");
    QTest::addColumn<QStringList>("apart");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written"); // the file both write, or empty for standard output

    // A grey gradient of 5 x 7 that rises with both x and y.
    QImage grey(5, 7, QImage::Format_Grayscale8);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            grey.scanLine(y)[x] = uchar(40 * x + 5 * y);
    const QByteArray png = Png(grey);
    const QString out = folder_.filePath(QStringLiteral("gleich.txt"));
    const QString image = folder_.filePath(QStringLiteral("gleich.pbm"));
    // Each row gives the same arguments once with "=" and once apart; both must give the same
    // output.
    QTest::newRow("format") << QStringList{"--format=c", "-"} << QStringList{"--format", "c", "-"} << png
                            << QString();
    QTest::newRow("format and name") << QStringList{"--format=python", "--name=logo", "-"}
                                     << QStringList{"--format", "python", "--name", "logo", "-"} << png
                                     << QString();
    QTest::newRow("threshold") << QStringList{"--threshold=150", "-"}
                               << QStringList{"--threshold", "150", "-"} << png << QString();
    // -o takes its value joined without "=", as short options do.
    QTest::newRow("output") << QStringList{"-", "-o" + out} << QStringList{"-", "-o", out} << png << out;
    // Two Data lines back into a PBM, through the "=" form and apart.
    QTest::newRow("to-image") << QStringList{"--to-image=" + image} << QStringList{"--to-image", image}
                              << QByteArray("Data 1,2,3,4\r\nData 128,0,0,255\r\n") << image;
}

void ConvertCliTest::valuesAfterAnEqualsSign()
{
    QFETCH(QStringList, joined);
    QFETCH(QStringList, apart);
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    // A run's status and its bytes: standard output when no file is named, else the file's
    // contents.
    const auto result = [&](const QStringList &arguments) {
        const Run run = Convert(arguments, input);
        if (written.isEmpty())
            return std::make_pair(run.status, run.out);
        QFile file(written);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The file is removed after each run, so the second comparison cannot read the first run's
        // file.
        file.remove();
        return std::make_pair(run.status, bytes);
    };
    const auto fromJoined = result(joined);
    QCOMPARE(fromJoined.first, 0);
    // Not empty, so that two runs that each wrote nothing cannot count as equal.
    QVERIFY(!fromJoined.second.isEmpty());
    // Status and bytes must be the same in both forms.
    QCOMPARE(fromJoined, result(apart));
}

void ConvertCliTest::helpAndManualNameTheSameOptions()
{
    // The help as text, for a regular expression.
    const QString help = QString::fromUtf8(Convert({"--help"}).out);
    // ZARNIT_MANUAL is the path of the manual page, given to the test at build time.
    QFile manual(QStringLiteral(ZARNIT_MANUAL));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(manual.readAll());
    // Every option the help lists at the start of a line, and the manual page's own list, with its
    // dashes escaped.
    QStringList helpOptions, pageOptions;
    // Options in the help sit at the start of a line after two spaces, as "  --name" or "  -o".
    QRegularExpressionMatchIterator inHelp =
        QRegularExpression(QStringLiteral("^  (-[-a-z]+)"), QRegularExpression::MultilineOption)
            .globalMatch(help);
    while (inHelp.hasNext())
        helpOptions << inHelp.next().captured(1);
    // In the manual page each option starts a .B or .BI line, its dashes written as "\-"; they are
    // turned back into "-" before the comparison.
    QRegularExpressionMatchIterator inPage =
        QRegularExpression(QStringLiteral("^\\.BI? ((?:\\\\-)+[a-z\\\\-]+)"),
                           QRegularExpression::MultilineOption)
            .globalMatch(page);
    while (inPage.hasNext())
        pageOptions << inPage.next().captured(1).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // Sorted, so that the order of the two lists does not matter.
    helpOptions.sort();
    pageOptions.sort();
    // The same options in both, none missing from either.
    QCOMPARE(helpOptions, pageOptions);
    // The newer options have to be among them, so the check cannot pass on two lists that both
    // lack them.
    for (const char *added :
         {"--threshold", "--dither", "--text", "--font", "--scale", "--spacing", "--offset", "--sketch",
          "--modules", "--panels", "--board", "--speed", "--brightness", "--send", "--frame"})
        QVERIFY2(helpOptions.contains(QLatin1String(added)), added);
}

void ConvertCliTest::textInAPixelFont_data()
{
    QTest::addColumn<QString>("font");
    // The text as it is passed on the command line, where "\n" stands for a line break.
    QTest::addColumn<QString>("text");    // as given to --text
    // The same text with real line breaks, as the core draws it.
    QTest::addColumn<QString>("asDrawn"); // with its line breaks
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("notice");

    // The hand-drawn font, letters with parts above and below the line, no look options and no
    // notice.
    QTest::newRow("hand-drawn font") << Probe << "Ajg"
                                     << "Ajg" << 1 << 0 << 0 << QString();
    // Two lines at scale 2, spacing 3 and offset -1; the font has no "€", which is named on
    // standard error without failing the run.
    QTest::newRow("two lines, \\n") << Probe << "A€\\ng"
                                    << "A€\ng" << 2 << 3 << -1
                                    << "zarnit-convert: Nicht in der Schrift: „€“\n";
    // A real line break in the argument breaks the line too.
    QTest::newRow("a line break") << Probe << "W\nj"
                                  << "W\nj" << 1 << 8 << 5 << QString();
    // CR LF and a lone CR break the line as in the window; a tab the font lacks is named by its escape.
    QTest::newRow("CR LF") << Probe << "A\r\ng"
                           << "A\ng" << 1 << 0 << 0 << QString();
    QTest::newRow("a lone CR") << Probe << "W\rA"
                               << "W\nA" << 1 << 1 << 0 << QString();
    // The font has no tab, which the notice names as "\t".
    QTest::newRow("a tab") << Probe << "A\tW"
                           << "A\tW" << 1 << 0 << 0 << "zarnit-convert: Nicht in der Schrift: „\\t“\n";
    // A font name with a pixel size; the umlauts and ß are drawn from it.
    QTest::newRow("Spleen 16x32") << "Spleen:pixelsize=32"
                                  << "Grüße aus Köln"
                                  << "Grüße aus Köln" << 1 << 0 << 0 << QString();
    // Scale 2 with offset -20, on two lines of capitals and small letters.
    QTest::newRow("Spleen, larger") << "Spleen:pixelsize=32"
                                    << "ÄÖÜ\\näöüß"
                                    << "ÄÖÜ\näöüß" << 2 << 1 << -20 << QString();
}

void ConvertCliTest::textInAPixelFont()
{
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(QString, asDrawn);
    QFETCH(int, scale);
    QFETCH(int, spacing);
    QFETCH(int, offset);
    QFETCH(QString, notice);
    // The look for both the core and the command line.
    const PixelTextOptions look{scale, spacing, offset};
    // The core's picture of the text with its line breaks.
    const TBitImage expected = CorePicture(font, asDrawn, look);
    // The text goes as it was typed; the program has to turn "\n" into a break itself.
    const QStringList arguments = QStringList{"--text", text, "--font", font} + LookArguments(look);

    // The Data lines, the C array and a picture file each give the core's cells.
    for (const char *format : {"basic", "c"}) {
        // Once as Data lines and once as a C array; both are parsed back into a picture.
        const Run run = Convert(arguments + QStringList{QStringLiteral("--format=") + QLatin1String(format)});
        QCOMPARE(run.status, 0);
        // The notice is the same for every output.
        QCOMPARE(run.error, notice);
        const DataParseResult parsed = ParseDataText(run.out.toStdString(), {});
        // One picture, no error.
        QVERIFY2(parsed.ok && parsed.frames.size() == 1, parsed.error.c_str());
        QCOMPARE(RowsOf(parsed.frames.front().picture), RowsOf(expected));
    }
    const QString file = folder_.filePath(QStringLiteral("text.png"));
    // Drawn straight into a PNG.
    const Run written = Convert(arguments + QStringList{"--to-image", file});
    QCOMPARE(written.status, 0);
    QCOMPARE(written.error, notice);
    const QImage image(file);
    // The PNG is as wide as the core's picture and 32 rows high.
    QCOMPARE(image.size(), QSize(expected.Width(), TBitImage::MaxHeight));
    // The cells read back from the PNG: black is set.
    TBitImage readBack;
    readBack.SetWidth(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            readBack.SetPixel(x, y, image.pixel(x, y) == qRgb(0, 0, 0));
    QCOMPARE(RowsOf(readBack), RowsOf(expected));
    // The picture must have set cells, so the comparisons compared something.
    QVERIFY(CountSet(expected) > 0);

    // The window's text dialog draws the very same cells.
    QCOMPARE(RowsOf(WindowPicture(font, asDrawn, look)), RowsOf(expected));
}

void ConvertCliTest::textWiderThanThePictureIsCut()
{
    // 1100 glyphs of 4 columns: the left 4096 columns, and the notice; no error.
    const QString text(1100, QLatin1Char('A'));
    // 1100 glyphs four columns wide make 4400 columns, past 4096.
    const Run run = Convert({"--text", text, "--font", Probe});
    QCOMPARE(run.status, 0);
    // The notice names both widths; the status stays 0.
    QCOMPARE(run.error,
             QStringLiteral("zarnit-convert: Übernommen: nur die linken 4096 von 4400 Spalten.\n"));
    const DataParseResult parsed = ParseDataText(run.out.toStdString(), {});
    QVERIFY(parsed.ok);
    // The core's picture of the same text is the expected cut.
    QCOMPARE(RowsOf(parsed.frames.front().picture), RowsOf(CorePicture(Probe, text, {})));
    // Exactly 4096 columns remain.
    QCOMPARE(parsed.frames.front().picture.Width(), 4096);
}

void ConvertCliTest::textThatIsNoUtf8()
{
    // Bytes that no text can hold reach the program only through a shell.
    QProcess shell;
    // QProcess passes arguments as text, so the bytes are made by the shell's printf and handed on
    // through exec.
    shell.start(QStringLiteral("sh"), {"-c", "exec \"$0\" --text \"$(printf 'a\\303(')\" --font \"$1\"",
                                       QStringLiteral(ZARNIT_CONVERT), Probe});
    QVERIFY(shell.waitForFinished(20000));
    // Text that is not UTF-8 is refused with status 2.
    QCOMPARE(shell.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardError()),
             QStringLiteral("zarnit-convert: der Text nach --text ist kein gültiges UTF-8\n"));
    // Nothing written when the text is refused.
    QVERIFY(shell.readAllStandardOutput().isEmpty());
}

void ConvertCliTest::sketchOfATextInAPixelFont_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("height");
    QTest::addColumn<DataOptions>("options");
    // The index into AllSignDisplays; index 0 is what max7219 selects and index 1 what p10
    // selects, as the rows use them.
    QTest::addColumn<int>("display"); // in AllSignDisplays
    QTest::addColumn<int>("count");
    // The index into AllSignBoards, 0 for uno and 1 for mega as the rows use them.
    QTest::addColumn<int>("board"); // in AllSignBoards
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("brightness");
    // max7219 with only the height given: the rest are the defaults, 4 modules, board 0, speed 10
    // and brightness 4.
    QTest::newRow("the defaults") << QStringList{"--sketch", "max7219", "--height", "8"} << 8 << DataOptions()
                                  << 0 << 4 << 0 << 10 << 4;
    // Every option given in the "=" form; DataOptions{true, false, false, true} is mirroring plus
    // left to right.
    QTest::newRow("every choice") << QStringList{"--sketch=p10",    "--panels=2",     "--board=mega",
                                                 "--speed=77",      "--brightness=0", "--mirror",
                                                 "--left-to-right", "--height=16"}
                                  << 16 << DataOptions{true, false, false, true} << 1 << 2 << 1 << 77 << 0;
}

void ConvertCliTest::sketchOfATextInAPixelFont()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, height);
    QFETCH(DataOptions, options);
    QFETCH(int, display);
    QFETCH(int, count);
    QFETCH(int, board);
    QFETCH(int, speed);
    QFETCH(int, brightness);
    // The choices the core gets, rebuilt from the row's indices and numbers.
    SignChoices choices;
    choices.display = AllSignDisplays()[std::size_t(display)].display;
    choices.count = count;
    choices.board = AllSignBoards()[std::size_t(board)].board;
    choices.speed = speed;
    choices.brightness = brightness;
    // The core draws the text, and its picture is cut to the sketch's height.
    TBitImage picture = CorePicture(Probe, QStringLiteral("Ajg"), {});
    picture.SetHeight(height);
    // The sketch the core writes for that one frame.
    const QByteArray expected =
        QByteArray::fromStdString(BuildDisplaySketch({Frame{picture}}, options, choices));
    const QStringList text{"--text", "Ajg", "--font", Probe};
    // To standard output, byte for byte.
    const Run run = Convert(text + arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.error, QString());
    QCOMPARE(run.out, expected);
    // Into a file, the very same bytes.
    const QString file = folder_.filePath(QStringLiteral("text.ino"));
    // The same sketch into a file.
    QCOMPARE(Convert(text + arguments + QStringList{"-o", file}).status, 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file holds exactly the standard output's bytes.
    QCOMPARE(written.readAll(), expected);
}

void ConvertCliTest::pictureToABoard_data()
{
    // Any other options and the input; --send and the board's port are added by the test.
    QTest::addColumn<QStringList>("arguments"); // all but --send and its port
    QTest::addColumn<TBitImage>("picture");     // what the board is to show of them, from its left
    QTest::addColumn<Live::Identity>("identity");
    QTest::addColumn<int>("ignoredIdentifies");
    QTest::addColumn<QList<int>>("columnAnswers");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fault"); // after the port's name

    // Saves the frames as a GIF and gives its path.
    const auto gif = [this](const QString &name, const Frames &frames) {
        return Save(name, QByteArray::fromStdString(GifBytes(frames)));
    };
    // 128 columns of 16 rows, two bytes each.
    const TBitImage low = CountingPicture(128, 16, 0);
    // The board has 16 rows and 128 columns, and a payload of 300 bytes takes all 128 columns of 2
    // bytes in one message, with room to spare.
    QTest::newRow("16 rows in one message")
        << QStringList{"--height", "16", gif("niedrig.gif", {Frame{low}})} << low
        << Live::Identity{1, 16, 128, 300, "Testtafel"} << 0 << QList<int>() << 0 << QString();
    // 64 columns of 32 rows, its bytes counting up from 0.
    const TBitImage wide = CountingPicture(64, 32, 0);
    const QString wideGif = gif("breit.gif", {Frame{wide}});
    // Five columns a message, and the board's 50 columns only.
    QTest::newRow("in pieces, as far as the board reaches")
        << QStringList{wideGif} << wide << Live::Identity{1, 32, 50, 5 + 5 * 4, "Testtafel"} << 0
        << QList<int>() << 0 << QString();
    // Three frames, each counting up from its own start (0, 85, 170), so frames sent in the wrong
    // order show.
    const Frames three{Frame{CountingPicture(40, 32, 0)}, Frame{CountingPicture(40, 32, 85)},
                       Frame{CountingPicture(40, 32, 170)}};
    // Only the second frame goes to the board.
    QTest::newRow("the second frame")
        << QStringList{"--frame=2", gif("drei.gif", three)} << three[1].picture
        << Live::Identity{1, 32, 64, 300, "Testtafel"} << 0 << QList<int>() << 0 << QString();
    // The drawn text cut to 8 rows, as --height=8 asks.
    TBitImage text = CorePicture(Probe, QStringLiteral("Ajg"), {});
    text.SetHeight(8);
    QTest::newRow("a text") << QStringList{"--text", "Ajg", "--font", Probe, "--height=8"} << text
                            << Live::Identity{1, 8, 64, 300, "Testtafel"} << 0 << QList<int>() << 0
                            << QString();
    // A board of 32 rows and 64 columns with a 300-byte payload.
    const Live::Identity board{1, 32, 64, 300, "Testtafel"};
    // The first Identify goes unanswered, as after a reset; the sender has to ask again.
    QTest::newRow("after a reset") << QStringList{wideGif} << wide << board << 1 << QList<int>() << 0
                                   << QString();
    // Answer 1 to the first F, a bad checksum as the row's name says; the sender has to send it
    // again.
    QTest::newRow("a bad checksum, then taken")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{1} << 0 << QString();
    // Silence, a bad checksum, silence again, then taken: three retries for one message.
    QTest::newRow("three retries, then taken")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{Silent, 1, Silent} << 0 << QString();
    // The acknowledgement comes behind noise; the test expects one more taken message for it
    // below.
    QTest::newRow("an acknowledgement behind noise")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{BehindNoise} << 0 << QString();
    // A board's refusal ends the run with status 2 and the board's own words.
    for (const Live::Status status : {Live::Status::WrongShape, Live::Status::UnknownType})
        QTest::addRow("refused, %d", int(status))
            << QStringList{wideGif} << wide << board << 0 << QList<int>{int(status)} << 2
            << "das Board lehnt ab: " + QString::fromStdString(Live::StatusText(status));
    // Four bad checksums: the sender gives up.
    QTest::newRow("bad checksums only")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{1, 1, 1, 1} << 2
        << "die Leitung ist gestört: die Prüfsumme stimmte nicht, auch bei jeder Wiederholung";
    // Four silences: the sender gives up with another message.
    QTest::newRow("no acknowledgement")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{Silent, Silent, Silent, Silent} << 2
        << "das Board antwortet nicht mehr";
    // A line that stalls for the sender; the message counts the seconds waited.
    QTest::newRow("a line that takes nothing")
        << QStringList{wideGif} << wide << board << 0 << QList<int>{Stalled} << 2
        << "die Schnittstelle nimmt seit 3 Sekunden nichts an";
    // A board that never answers Identify: the sender asks about the display program.
    QTest::newRow("no identity") << QStringList{wideGif} << wide << board << 1000 << QList<int>() << 2
                                 << "das Board antwortet nicht; hat es Zarnits Programm für die Anzeige?";
    // A board of 16 rows cannot show a picture of 32, and the message suggests --height.
    QTest::newRow("more rows than the board")
        << QStringList{wideGif} << wide << Live::Identity{1, 16, 64, 300, "P10"} << 0 << QList<int>() << 2
        << "das Bild ist 32 Zeilen hoch, die Anzeige „P10“ nur 16; --height macht es niedriger";
    // Another protocol version on the board is refused, and the message asks for a fresh sketch.
    QTest::newRow("another version")
        << QStringList{wideGif} << wide << Live::Identity{Live::Version + 1, 32, 64, 300, "Testtafel"} << 0
        << QList<int>() << 2
        << QStringLiteral("das Programm auf dem Board spricht Version %1 des Protokolls statt %2; ein "
                          "Programm von --sketch neu auf das Board laden")
               .arg(Live::Version + 1)
               .arg(Live::Version);
}

void ConvertCliTest::pictureToABoard()
{
    QFETCH(QStringList, arguments);
    QFETCH(TBitImage, picture);
    QFETCH(Live::Identity, identity);
    QFETCH(int, ignoredIdentifies);
    QFETCH(QList<int>, columnAnswers);
    QFETCH(int, status);
    QFETCH(QString, fault);
    // The board answers as the row asks and is stopped at the end of the scope.
    FakeBoard board({identity, ignoredIdentifies, columnAnswers});
    // Without a pseudo-terminal there is no board to send to.
    QVERIFY(board.Ready());
    const Run run = Convert(QStringList{"--send", board.Port()} + arguments);
    // Stopped before anything it saw is read.
    board.Stop();
    QCOMPARE(run.status, status);
    // The fault is named after the program's name and the port.
    QCOMPARE(run.error,
             fault.isEmpty() ? QString() : "zarnit-convert: " + board.Port() + ": " + fault + "\n");
    // Sending writes nothing to standard output.
    QVERIFY(run.out.isEmpty());
    // The board saw no broken message and no message sent before the last answer.
    QVERIFY2(board.Faults().isEmpty(), qPrintable(board.Faults().join(QStringLiteral(", "))));
    // A refused run has no picture to check on the board.
    if (status != 0)
        return;
    // Every column of the board shows the picture's, dark past its end, taken in as few messages as
    // fit, and once more each whose acknowledgement was lost behind noise.
    const int perMessage = Live::ColumnsThatFit(identity.mostPayload, picture.Height());
    // As few messages as fit, plus one for each acknowledgement lost behind noise.
    QCOMPARE(board.TakenColumnMessages(),
             (identity.columns + perMessage - 1) / perMessage + int(columnAnswers.count(BehindNoise)));
    // The board started lit, so columns past the picture show 0 only if the sender cleared them
    // too.
    for (int x = 0; x < identity.columns; ++x)
        QCOMPARE(board.Shown()[std::size_t(x)], x < picture.Width() ? picture.Word(x) : 0u);
}

// QTEST_MAIN makes the application that the text dialog's widgets need, and runs every slot of the
// class.
QTEST_MAIN(ConvertCliTest)
#include "test_convert_cli.moc"
