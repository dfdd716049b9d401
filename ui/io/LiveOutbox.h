// What the sign should show against what it shows, as far as the board's acknowledgements tell. The
// next message always brings the board towards the newest wish, so changes made while a message is
// on its way merge into the next one, and nothing the board has already is sent again.
#pragma once

#include "device/LiveProtocol.h"
#include "model/TBitImage.h"

#include <cstdint>
#include <optional>
#include <vector>

class LiveOutbox {
public:
    // The sign the board drives; what it shows is unknown until it acknowledges again.
    void SetSign(const Live::Identity &sign);
    // The board may have restarted: everything wished goes again.
    void ForgetBoard();

    // The sign shows the picture's columns from first on, dark past the picture's end.
    void Want(const TBitImage &picture, int first);
    void WantBrightness(int brightness);
    // The picture wished has more rows than the sign: its columns wait for a lower one.
    bool TooManyRows() const;
    int WantedRows() const { return wanted_ ? wanted_->Height() : 0; }
    // The board's largest payload holds not one column of the picture wished.
    bool TooLittlePayload() const;

    // The message of that sequence number that the board still lacks most, or none.
    std::optional<Live::Message> Next(std::uint8_t sequence);
    // The board took the message Next gave last, or refused it: then its wish is dropped, so that
    // the same refusal does not come round again before the next change.
    void Taken();
    void Refused();

private:
    int SignColumns() const;
    std::uint32_t WantedWord(int column) const;
    bool BoardLacks(int column) const;
    std::optional<Live::Message> NextColumns(std::uint8_t sequence);

    Live::Identity sign_;
    // The columns from the sign's left edge on, at most as many as it has.
    std::optional<TBitImage> wanted_;
    std::optional<int> brightness_;
    // Each sign column as the board acknowledged it, at the rows it was sent with.
    std::vector<std::optional<std::uint32_t>> board_;
    int boardRows_ = 0;
    std::optional<int> boardBrightness_;

    struct Sent {
        bool columns = false;
        int first = 0;
        int rows = 0;
        std::vector<std::uint32_t> words;
        int brightness = 0;
        long long wish = 0; // the wishes made when it went
    };
    std::optional<Sent> sent_;
    long long wishes_ = 0;
};
