// The live link to a sign over a serial port: it finds the display program on the board, sends what
// the sign should show, one message at a time, and keeps trying when the board goes quiet. Everything
// runs on timers and the port's signals, so that the window never waits for the board.
#pragma once

#include "device/LiveProtocol.h"
#include "io/LiveOutbox.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

// How long the live link waits, in milliseconds: for the board's answer after opening (an Arduino
// restarts when its port is opened), for an acknowledgement, and between tries to find a board that
// went quiet.
struct LiveWaits {
    int answer = 3000;
    int acknowledgement = 500;
    int reopen = 1000;
};

class LiveLink : public QObject {
    Q_OBJECT

public:
    static constexpr int MostRetries = 3;

    explicit LiveLink(LiveWaits waits = {}, QObject *parent = nullptr);
    // Ends the live view on the board, saying nothing more.
    ~LiveLink() override;

    // Opens the port (a path such as /dev/ttyUSB0) and asks who is there.
    void Open(const QString &port);
    // Between Open and End or giving up, whether the board answers or not.
    bool IsOn() const { return state_ != State::Off; }
    bool IsConnected() const { return state_ == State::Connected; }
    // What the board said of itself, once it answered.
    const Live::Identity &Sign() const { return sign_; }

    // The sign shows the picture's columns from first on, as many as it has, dark past the picture's
    // end. Sent when the board is free; a newer picture replaces one that waits.
    void Show(const TBitImage &picture, int first = 0);
    void SetBrightness(int brightness);
    // Tells the board that the live view ends, and closes the port.
    void End();

signals:
    // What the link does now, one German sentence for the status bar.
    void StatusChanged(const QString &status);
    // The port could not be opened, or no display program of this version answered: the link is off.
    void GaveUp();

private:
    enum class State { Off, Asking, Connected, Lost };

    bool OpenPort();
    QString OpenFault() const;
    void Close();
    void Write(const Live::Message &message);
    void Ask();
    void Read();
    void Take(const Live::Message &message);
    void Connect(const Live::Identity &sign);
    // The board restarted without its port closing (its reset button, a brown-out): it plays its
    // stored document again and lost the message in flight.
    void Restarted();
    void SendNext();
    void Acknowledged(Live::Status status);
    void Retry();
    void Lose();
    void GiveUp(const QString &why);
    // The sentence while connected: the sign and its port, or why no columns go.
    QString Standing() const;
    void Stand();
    void Say(const QString &status);

    QSerialPort port_;
    QString portName_;
    State state_ = State::Off;
    Live::Reader reader_;
    Live::Identity sign_;
    LiveOutbox outbox_;
    std::uint8_t sequence_ = 0;
    // The message waiting for its acknowledgement, and how often it was sent again.
    std::optional<Live::Message> inFlight_;
    int retries_ = 0;
    // The sentence Standing gave when last said, so that a change of it is said again.
    QString standing_;
    QString status_;
    QTimer askAgain_;
    QTimer answerDeadline_;
    QTimer acknowledgementDeadline_;
    QTimer reopen_;
};
