// The sending side of the live protocol: one message in flight, each sent again after a pause without
// an answer or when the board says it came broken.
#include "zarnit-convert/LiveSend.h"

#include "device/LiveProtocol.h"
#include "formats/SafeFileWrite.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>

#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto AnswerWait = std::chrono::milliseconds(500);
// Opening the port may reset the board, which answers only once its program has started again:
// about three seconds of asking.
constexpr int IdentifyTries = 6;
// The first and three more.
constexpr int ColumnsTries = 4;
// The port takes bytes as fast as the line carries them away, a few milliseconds' worth at a time: one
// that takes none for so long is stuck.
constexpr auto WriteWait = std::chrono::seconds(3);

// The descriptor as a line of messages: sent whole, and found in what comes back.
class Line {
public:
    explicit Line(int descriptor) : descriptor_(descriptor) {}

    bool Send(const Live::Message &message);
    // The board's next message, or nothing by the deadline or when the line fails.
    std::optional<Live::Message> Next(Clock::time_point deadline);
    std::uint8_t NewSequence() { return sequence_++; }
    // The errno of the failure that ended the line (ETIMEDOUT: it took nothing for WriteWait), 0 while
    // it works.
    int Error() const { return error_; }

private:
    // Whether the descriptor is ready for the events before the deadline (none: until it is).
    bool Ready(short events, std::optional<Clock::time_point> deadline);

    int descriptor_;
    int error_ = 0;
    std::uint8_t sequence_ = 0;
    Live::Reader reader_;
    std::deque<Live::Message> found_;
};

bool Line::Ready(short events, std::optional<Clock::time_point> deadline)
{
    for (;;) {
        int wait = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            wait = static_cast<int>(left);
        }
        pollfd ready{descriptor_, events, 0};
        const int count = ::poll(&ready, 1, wait);
        if (count > 0)
            return true;
        if (count < 0 && errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

bool Line::Send(const Live::Message &message)
{
    const std::vector<std::uint8_t> bytes = Live::Encoded(message);
    Clock::time_point deadline = Clock::now() + WriteWait;
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t put = ::write(descriptor_, bytes.data() + sent, bytes.size() - sent);
        const int error = put < 0 ? errno : 0;
        if (put >= 0) {
            sent += static_cast<std::size_t>(put);
            deadline = Clock::now() + WriteWait;
        } else if (error == EAGAIN ? !Ready(POLLOUT, deadline) : error != EINTR) {
            error_ = error_ ? error_ : (error == EAGAIN ? ETIMEDOUT : error);
            return false;
        }
    }
    return true;
}

std::optional<Live::Message> Line::Next(Clock::time_point deadline)
{
    while (found_.empty()) {
        if (!Ready(POLLIN, deadline)) {
            // A message broken off by the pause is none, nor is a header whose message never ends: the
            // answer to what is sent again must not wait behind it.
            reader_.Drop();
            return std::nullopt;
        }
        std::uint8_t bytes[512];
        const ssize_t got = ::read(descriptor_, bytes, sizeof bytes);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0) {
            // Nothing to read where poll saw something: the device has gone.
            error_ = got == 0 ? EIO : errno;
            return std::nullopt;
        }
        for (const Live::Reader::Event &event : reader_.Feed(bytes, static_cast<std::size_t>(got)))
            if (event.kind == Live::Reader::Event::Found)
                found_.push_back(event.message);
    }
    Live::Message next = std::move(found_.front());
    found_.pop_front();
    return next;
}

constexpr auto TypeCode(Live::Type type) { return static_cast<std::uint8_t>(type); }

// Whether the board's message answers the one sent: an acknowledgement of its sequence number, but
// to `I` the identity or a refusal.
bool Answers(const Live::Message &answer, const Live::Message &sent)
{
    const std::optional<Live::Status> status = Live::AcknowledgementOf(answer, sent.sequence);
    if (sent.type != TypeCode(Live::Type::Identify))
        return status.has_value();
    return (answer.sequence == sent.sequence && Live::IdentityOf(answer)) ||
           (status && *status != Live::Status::Taken);
}

// The board's answer to the message within AnswerWait.
std::optional<Live::Message> AnswerTo(Line &line, const Live::Message &message)
{
    const Clock::time_point deadline = Clock::now() + AnswerWait;
    while (std::optional<Live::Message> answer = line.Next(deadline))
        if (Answers(*answer, message))
            return answer;
    return std::nullopt;
}

bool CameBroken(const Live::Message &answer)
{
    return Live::AcknowledgementOf(answer, answer.sequence) == Live::Status::BadChecksum;
}

// Sends the message until the board answers it other than that it came broken, at most so many
// times. The board's last answer, nothing when it gave none.
std::optional<Live::Message> Exchange(Line &line, const Live::Message &message, int tries)
{
    std::optional<Live::Message> answer;
    for (int tried = 0; tried < tries && line.Send(message); ++tried) {
        answer = AnswerTo(line, message);
        if ((answer && !CameBroken(*answer)) || line.Error())
            break;
    }
    return answer;
}

std::string Refused(Live::Status status) { return "das Board lehnt ab: " + Live::StatusText(status); }

// Why the board did not take a message it acknowledged so.
std::string Refusal(Live::Status status)
{
    if (status == Live::Status::BadChecksum)
        return "die Leitung ist gestört: " + Live::StatusText(status) + ", auch bei jeder Wiederholung";
    return Refused(status);
}

std::string LineFault(int error)
{
    if (error == ETIMEDOUT)
        return "die Schnittstelle nimmt seit " + std::to_string(WriteWait.count()) + " Sekunden nichts an";
    return SystemReason(error);
}

// Why the exchange failed: the line's failure, the board's silence or its refusal.
std::string Fault(const Line &line, const std::optional<Live::Message> &answer, const char *silence)
{
    if (line.Error())
        return LineFault(line.Error());
    return answer ? Refusal(*Live::AcknowledgementOf(*answer, answer->sequence)) : silence;
}

// Sends every column the sign has: the picture's, dark past its end, so that no column of an earlier
// picture stays lit beside it.
std::string SendColumns(Line &line, const Live::Identity &identity, TBitImage picture)
{
    const int columns = std::clamp(identity.columns, 0, TBitImage::MaxWidth);
    picture.SetWidth(columns);
    const int perMessage = Live::ColumnsThatFit(identity.mostPayload, picture.Height());
    if (columns > 0 && perMessage == 0)
        return Refused(Live::Status::WrongShape);
    for (int first = 0; first < columns; first += perMessage) {
        const Live::Message message =
            Live::ColumnsMessage(line.NewSequence(), picture, first, std::min(perMessage, columns - first));
        const std::optional<Live::Message> answer = Exchange(line, message, ColumnsTries);
        if (!answer || Live::AcknowledgementOf(*answer, message.sequence) != Live::Status::Taken)
            return Fault(line, answer, "das Board antwortet nicht mehr");
    }
    return {};
}

// Why the board cannot take a picture of so many rows, or an empty string.
std::string Mismatch(const Live::Identity &identity, int rows)
{
    // Another version may read the same bytes otherwise.
    if (identity.version != Live::Version)
        return "das Programm auf dem Board spricht Version " + std::to_string(identity.version) +
               " des Protokolls statt " + std::to_string(Live::Version) +
               "; ein Programm von --sketch neu auf das Board laden";
    if (rows > identity.rows)
        return "das Bild ist " + std::to_string(rows) + " Zeilen hoch, die Anzeige „" + identity.display +
               "“ nur " + std::to_string(identity.rows) + "; --height macht es niedriger";
    return {};
}

} // namespace

std::string SendPicture(int descriptor, const TBitImage &picture)
{
    Line line(descriptor);
    const std::optional<Live::Message> identified =
        Exchange(line, Live::IdentifyMessage(line.NewSequence()), IdentifyTries);
    const std::optional<Live::Identity> identity = identified ? Live::IdentityOf(*identified) : std::nullopt;
    if (!identity)
        return Fault(line, identified, "das Board antwortet nicht; hat es Zarnits Programm für die Anzeige?");
    const std::string mismatch = Mismatch(*identity, picture.Height());
    return mismatch.empty() ? SendColumns(line, *identity, picture) : mismatch;
}
