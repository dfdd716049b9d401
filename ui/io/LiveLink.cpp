// The link's states: asking who is there (again after each acknowledgement wait, until the answer
// deadline), connected (one message in flight, sent again when its acknowledgement stays away), lost
// (the port reopened and asked after each reopen wait). Written bytes are flushed at once, so that a
// message leaves with the change that made it rather than at the next turn of the event loop.
#include "io/LiveLink.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

// The board says little: its identity with the display's name, or an acknowledgement.
constexpr std::size_t MostAnswerPayload = 255;
// Closing waits no longer than this for the end message to leave.
constexpr int EndWait = 200;

const QString DisplayProgram = QStringLiteral("„Programm für die Anzeige…“");

} // namespace

LiveLink::LiveLink(LiveWaits waits, QObject *parent) : QObject(parent), reader_(MostAnswerPayload)
{
    askAgain_.setInterval(waits.acknowledgement);
    connect(&askAgain_, &QTimer::timeout, this, &LiveLink::Ask);
    answerDeadline_.setSingleShot(true);
    answerDeadline_.setInterval(waits.answer);
    connect(&answerDeadline_, &QTimer::timeout, this, [this] {
        GiveUp(QStringLiteral("Live: keine Antwort von %1: das Programm aus %2 auf das Board laden.")
                   .arg(portName_, DisplayProgram));
    });
    acknowledgementDeadline_.setSingleShot(true);
    acknowledgementDeadline_.setInterval(waits.acknowledgement);
    connect(&acknowledgementDeadline_, &QTimer::timeout, this, &LiveLink::Retry);
    reopen_.setInterval(waits.reopen);
    connect(&reopen_, &QTimer::timeout, this, [this] {
        if (port_.isOpen() || OpenPort())
            Ask();
    });
    connect(&port_, &QSerialPort::readyRead, this, &LiveLink::Read);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // The board was unplugged: its port is gone until it comes back.
        if (error != QSerialPort::ResourceError)
            return;
        if (state_ == State::Connected)
            Lose();
        else
            port_.close();
    });
}

LiveLink::~LiveLink()
{
    const QSignalBlocker quiet(this);
    End();
}

void LiveLink::Open(const QString &port)
{
    Close();
    portName_ = port;
    if (!OpenPort()) {
        GiveUp(OpenFault());
        return;
    }
    state_ = State::Asking;
    Say(QStringLiteral("Live: warte auf die Anzeige an %1 …").arg(portName_));
    Ask();
    askAgain_.start();
    answerDeadline_.start();
}

bool LiveLink::OpenPort()
{
    port_.setPortName(portName_);
    port_.setBaudRate(Live::Baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    return port_.open(QIODevice::ReadWrite);
}

QString LiveLink::OpenFault() const
{
    const QSerialPort::SerialPortError error = port_.error();
    const QFileInfo file(QDir(QStringLiteral("/dev")).filePath(portName_));
    // Qt locks a port's name before it looks for the device: a missing port whose name another
    // program holds locked reads as a fault of permission.
    if (error == QSerialPort::DeviceNotFoundError ||
        (error == QSerialPort::PermissionError && !file.exists()))
        return QStringLiteral("Live: den Anschluss %1 gibt es nicht.").arg(portName_);
    // Qt says the same of a port another program holds and of one the user may not use.
    if (error == QSerialPort::PermissionError && file.isReadable() && file.isWritable())
        return QStringLiteral("Live: der Anschluss %1 ist belegt: ein anderes Programm hat ihn offen.")
            .arg(portName_);
    if (error == QSerialPort::PermissionError)
        return QStringLiteral("Live: keine Rechte am Anschluss %1: den Benutzer in die Gruppe „dialout“ "
                              "aufnehmen und neu anmelden.")
            .arg(portName_);
    return QStringLiteral("Live: der Anschluss %1 lässt sich nicht öffnen: %2.")
        .arg(portName_, port_.errorString());
}

void LiveLink::Close()
{
    askAgain_.stop();
    answerDeadline_.stop();
    acknowledgementDeadline_.stop();
    reopen_.stop();
    if (port_.isOpen())
        port_.close();
    inFlight_.reset();
    state_ = State::Off;
}

void LiveLink::Write(const Live::Message &message)
{
    if (!port_.isOpen())
        return;
    const std::vector<std::uint8_t> bytes = Live::Encoded(message);
    port_.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush();
}

void LiveLink::Ask()
{
    // A broken header would hide the answer behind it.
    reader_.Drop();
    Write(Live::IdentifyMessage(sequence_++));
}

void LiveLink::Read()
{
    const QByteArray bytes = port_.readAll();
    const auto events = reader_.Feed(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size()));
    for (const Live::Reader::Event &event : events)
        if (event.kind == Live::Reader::Event::Found)
            Take(event.message);
}

void LiveLink::Take(const Live::Message &message)
{
    if (state_ == State::Asking || state_ == State::Lost) {
        if (const std::optional<Live::Identity> sign = Live::IdentityOf(message))
            Connect(*sign);
        return;
    }
    if (state_ != State::Connected)
        return;
    if (message.type == static_cast<std::uint8_t>(Live::Type::Hello))
        Restarted();
    else if (inFlight_)
        if (const std::optional<Live::Status> status = Live::AcknowledgementOf(message, inFlight_->sequence))
            Acknowledged(*status);
}

void LiveLink::Connect(const Live::Identity &sign)
{
    askAgain_.stop();
    answerDeadline_.stop();
    reopen_.stop();
    if (sign.version != Live::Version) {
        GiveUp(QStringLiteral("Live: das Programm auf dem Board an %1 spricht Version %2 statt %3: das "
                              "Programm aus %4 neu auf das Board laden.")
                   .arg(portName_)
                   .arg(sign.version)
                   .arg(Live::Version)
                   .arg(DisplayProgram));
        return;
    }
    sign_ = sign;
    // After a restart the board shows its stored document: everything goes again.
    outbox_.SetSign(sign);
    state_ = State::Connected;
    Stand();
    SendNext();
}

void LiveLink::Restarted()
{
    acknowledgementDeadline_.stop();
    inFlight_.reset();
    outbox_.ForgetBoard();
    SendNext();
}

void LiveLink::Show(const TBitImage &picture, int first)
{
    outbox_.Want(picture, first);
    if (state_ != State::Connected)
        return;
    if (Standing() != standing_)
        Stand();
    SendNext();
}

void LiveLink::SetBrightness(int brightness)
{
    outbox_.WantBrightness(brightness);
    SendNext();
}

void LiveLink::SendNext()
{
    if (state_ != State::Connected || inFlight_)
        return;
    inFlight_ = outbox_.Next(sequence_);
    if (!inFlight_)
        return;
    ++sequence_;
    retries_ = 0;
    // Before writing: a port that fails as it is written to loses the board, stopping the wait.
    acknowledgementDeadline_.start();
    Write(*inFlight_);
}

void LiveLink::Acknowledged(Live::Status status)
{
    acknowledgementDeadline_.stop();
    switch (status) {
    case Live::Status::Taken:
        outbox_.Taken();
        // All is well again after a refusal.
        if (status_ != Standing())
            Stand();
        break;
    case Live::Status::BadChecksum:
        // The line garbled it.
        Retry();
        return;
    default:
        outbox_.Refused();
        Say(QStringLiteral("Live: die Anzeige lehnt ab: %1.")
                .arg(QString::fromStdString(Live::StatusText(status))));
        break;
    }
    inFlight_.reset();
    SendNext();
}

void LiveLink::Retry()
{
    if (retries_ == MostRetries) {
        Lose();
        return;
    }
    ++retries_;
    // A broken header may have swallowed the acknowledgement.
    reader_.Drop();
    acknowledgementDeadline_.start();
    Write(*inFlight_);
}

void LiveLink::Lose()
{
    acknowledgementDeadline_.stop();
    inFlight_.reset();
    port_.close();
    state_ = State::Lost;
    Say(QStringLiteral("Live: Verbindung zur Anzeige an %1 verloren, Zarnit versucht es weiter.")
            .arg(portName_));
    reopen_.start();
}

void LiveLink::GiveUp(const QString &why)
{
    Close();
    Say(why);
    emit GaveUp();
}

void LiveLink::End()
{
    if (state_ == State::Off)
        return;
    // Also to a board that has not answered (yet): it may be showing the live view, and a board that
    // is not ignores the end. A port that failed was closed and takes nothing.
    Write(Live::EndMessage(sequence_++));
    if (port_.bytesToWrite() > 0)
        port_.waitForBytesWritten(EndWait);
    Close();
    Say(QStringLiteral("Live-Anzeige aus."));
}

QString LiveLink::Standing() const
{
    if (outbox_.TooManyRows())
        return QStringLiteral("Live: die Anzeige zeigt höchstens %1 Zeilen, das Bild hat %2.")
            .arg(sign_.rows)
            .arg(outbox_.WantedRows());
    if (outbox_.TooLittlePayload())
        return QStringLiteral("Live: die Anzeige nimmt höchstens %1 Bytes je Nachricht, zu wenig für eine "
                              "Spalte von %2 Zeilen.")
            .arg(sign_.mostPayload)
            .arg(outbox_.WantedRows());
    return QStringLiteral("Live: %1 an %2").arg(QString::fromStdString(sign_.display), portName_);
}

void LiveLink::Stand()
{
    standing_ = Standing();
    Say(standing_);
}

void LiveLink::Say(const QString &status)
{
    status_ = status;
    emit StatusChanged(status);
}
