// A board for the live link on a pseudo-terminal: Zarnit opens the slave side as its serial port, the
// board reads the master side and answers as the display program does, and keeps what the sign would
// light, so that a test compares it with the picture. It decodes the columns as the tests' other
// boards do, from the protocol's description rather than Zarnit's encoder.
#pragma once

#include "LiveColumnsPayload.h"
#include "device/LiveProtocol.h"
#include "model/TBitImage.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

class FakeBoard : public QObject {
public:
    explicit FakeBoard(const Live::Identity &identity) : identity_(identity)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            qFatal("no pseudo-terminal");
        path_ = QString::fromLatin1(ptsname(master_));
        // Held and never read: while the link has its side closed, the master reads nothing rather
        // than an error on every turn of the event loop. Raw from the start, as the link leaves it when
        // it closes, so that nothing the board says is echoed back to it.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
        // Lit all over at the start, as a stored picture may be: what the link leaves out stays lit.
        PlayStoredPicture();
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadNow(); });
    }
    ~FakeBoard() override
    {
        notifier_.reset();
        ::close(slave_);
        ::close(master_);
    }

    // The slave side, which the link opens.
    const QString &Path() const { return path_; }
    const Live::Identity &Identity() const { return identity_; }
    // What the sign lights: the columns taken, lit where none came.
    const TBitImage &Shown() const { return shown_; }

    // Whether it answers at all, the status it acknowledges columns with, and whether it keeps its
    // acknowledgements back until released, as a busy board would.
    bool answering = true;
    Live::Status columnsStatus = Live::Status::Taken;
    bool holdingAcknowledgements = false;
    void ReleaseAcknowledgements()
    {
        for (const Live::Message &answer : held_)
            Send(answer);
        held_.clear();
    }

    // Restarts as after its reset button, the port staying open: the stored picture plays again.
    void Restart()
    {
        PlayStoredPicture();
        Send({static_cast<std::uint8_t>(Live::Type::Hello), 0, {}});
    }

    // Bytes sent once before the next acknowledgement, as a disturbed line may bring them.
    std::vector<std::uint8_t> noiseBeforeAcknowledgement;

    // Every message read, in order.
    std::vector<Live::Message> received;
    // Columns taken that left the sign as it was; columns messages of another shape than the sign's.
    int changedNothing = 0;
    int misshapen = 0;
    int brightness = -1;

    int Count(Live::Type type) const
    {
        return static_cast<int>(
            std::count_if(received.begin(), received.end(), [type](const Live::Message &m) {
                return m.type == static_cast<std::uint8_t>(type);
            }));
    }
    std::vector<Live::Message> Columns() const
    {
        std::vector<Live::Message> columns;
        std::copy_if(
            received.begin(), received.end(), std::back_inserter(columns),
            [](const Live::Message &m) { return m.type == static_cast<std::uint8_t>(Live::Type::Columns); });
        return columns;
    }
    static int FirstOf(const Live::Message &columns) { return DecodeColumns(columns.payload).value().first; }
    static int CountOf(const Live::Message &columns)
    {
        return static_cast<int>(DecodeColumns(columns.payload).value().words.size());
    }

    // Reads and answers what came; returns whether a message was among it.
    bool ReadNow()
    {
        bool found = false;
        std::uint8_t bytes[4096];
        for (ssize_t count; (count = ::read(master_, bytes, sizeof bytes)) > 0;)
            for (const Live::Reader::Event &event : reader_.Feed(bytes, static_cast<std::size_t>(count)))
                if (event.kind == Live::Reader::Event::Found) {
                    Take(event.message);
                    found = true;
                }
        return found;
    }

private:
    void Take(const Live::Message &message)
    {
        received.push_back(message);
        if (!answering)
            return;
        switch (static_cast<Live::Type>(message.type)) {
        case Live::Type::Identify:
            Send(Live::IdentityMessage(message.sequence, identity_));
            return;
        case Live::Type::Columns:
            Acknowledge(message.sequence, TakeColumns(message.payload));
            return;
        case Live::Type::Brightness:
            brightness = message.payload.at(0);
            Acknowledge(message.sequence, Live::Status::Taken);
            return;
        case Live::Type::End:
            Acknowledge(message.sequence, Live::Status::Taken);
            return;
        default:
            return;
        }
    }

    Live::Status TakeColumns(const std::vector<std::uint8_t> &payload)
    {
        const std::optional<LivePayloadColumns> columns = DecodeColumns(payload);
        if (!columns || columns->rows > identity_.rows ||
            payload.size() > static_cast<std::size_t>(identity_.mostPayload) ||
            columns->first + static_cast<int>(columns->words.size()) > identity_.columns) {
            ++misshapen;
            return Live::Status::WrongShape;
        }
        if (columnsStatus != Live::Status::Taken)
            return columnsStatus;
        const TBitImage before = shown_;
        for (std::size_t column = 0; column < columns->words.size(); ++column)
            shown_.SetWord(columns->first + static_cast<int>(column), columns->words[column]);
        if (shown_ == before)
            ++changedNothing;
        return Live::Status::Taken;
    }

    void PlayStoredPicture()
    {
        shown_ = TBitImage();
        shown_.SetHeight(identity_.rows);
        shown_.SetWidth(identity_.columns);
        shown_.Invert();
    }

    void Acknowledge(std::uint8_t sequence, Live::Status status)
    {
        Put(noiseBeforeAcknowledgement);
        noiseBeforeAcknowledgement.clear();
        const Live::Message answer = Live::AcknowledgeMessage(sequence, status);
        if (holdingAcknowledgements)
            held_.push_back(answer);
        else
            Send(answer);
    }

    void Send(const Live::Message &message) { Put(Live::Encoded(message)); }

    void Put(const std::vector<std::uint8_t> &bytes)
    {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            qWarning("the fake board could not answer");
    }

    Live::Identity identity_;
    QString path_;
    int master_ = -1;
    int slave_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    Live::Reader reader_;
    TBitImage shown_;
    std::vector<Live::Message> held_;
};
