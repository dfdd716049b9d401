// The columns are compared one word each against the board's; a message takes the first columns the
// board lacks, as many as its payload holds, so that a drawn cell sends its column alone.
#include "io/LiveOutbox.h"

#include <algorithm>

// The board is taken to show nothing known yet, so every column and the brightness count as
// lacking until acknowledged again.
void LiveOutbox::SetSign(const Live::Identity &sign)
{
    sign_ = sign;
    ForgetBoard();
}

void LiveOutbox::ForgetBoard()
{
    // One empty slot per sign column (its column count clamped to 0 to MaxWidth), so BoardLacks
    // reports each column until a Taken fills it.
    board_.assign(static_cast<std::size_t>(SignColumns()), std::nullopt);
    boardRows_ = 0;
    boardBrightness_.reset();
    sent_.reset();
}

int LiveOutbox::SignColumns() const { return std::clamp(sign_.columns, 0, TBitImage::MaxWidth); }

void LiveOutbox::Want(const TBitImage &picture, int first)
{
    // Before the sign is known, the rest of the picture is kept.
    const int most = sign_.columns > 0 ? SignColumns() : TBitImage::MaxWidth;
    // For example, a picture 100 wide with first 90 on a 64-column sign keeps 10 columns; a first
    // past the picture's end keeps none.
    const int count = std::clamp(picture.Width() - first, 0, most);
    TBitImage columns;
    columns.SetHeight(picture.Height());
    columns.SetWidth(std::max(count, 1));
    for (int column = 0; column < count; ++column)
        columns.SetWord(column, picture.Word(first + column));
    wanted_ = columns;
    // Each change counts as a new wish, so that Refused can tell whether the user changed
    // something after the refused message went.
    ++wishes_;
}

void LiveOutbox::WantBrightness(int brightness)
{
    brightness_ = brightness;
    ++wishes_;
}

bool LiveOutbox::TooManyRows() const { return wanted_ && sign_.rows > 0 && wanted_->Height() > sign_.rows; }

bool LiveOutbox::TooLittlePayload() const
{
    return wanted_ && sign_.rows > 0 && Live::ColumnsThatFit(sign_.mostPayload, wanted_->Height()) < 1;
}

std::uint32_t LiveOutbox::WantedWord(int column) const
{
    return column < wanted_->Width() ? wanted_->Word(column) : 0;
}

bool LiveOutbox::BoardLacks(int column) const
{
    const std::optional<std::uint32_t> &shown = board_[static_cast<std::size_t>(column)];
    // A change in the wanted rows makes every column lacking, since the board's words were sent at
    // another height.
    return boardRows_ != wanted_->Height() || !shown || *shown != WantedWord(column);
}

std::optional<Live::Message> LiveOutbox::Next(std::uint8_t sequence)
{
    // A brightness change goes before any columns, and again until the board acknowledges that
    // value.
    if (brightness_ && brightness_ != boardBrightness_) {
        sent_ = Sent{false, 0, 0, {}, *brightness_, wishes_};
        return Live::BrightnessMessage(sequence, *brightness_);
    }
    return NextColumns(sequence);
}

std::optional<Live::Message> LiveOutbox::NextColumns(std::uint8_t sequence)
{
    if (!wanted_ || TooManyRows() || TooLittlePayload())
        return std::nullopt;
    const int columns = SignColumns();
    const int rows = wanted_->Height();
    int first = 0;
    while (first < columns && !BoardLacks(first))
        ++first;
    if (first == columns)
        return std::nullopt;
    const int fit = Live::ColumnsThatFit(sign_.mostPayload, rows);
    // The end is trimmed back to the last lacking column within one payload. For example, with a
    // fit of 10 and only columns 3 and 5 lacking, end goes from 13 to 6 and columns 3 to 5 are
    // sent. The loop stops at first at the latest, because first lacks.
    int end = std::min(columns, first + fit);
    while (!BoardLacks(end - 1))
        --end;
    TBitImage shown;
    shown.SetHeight(rows);
    // The image is as wide as end so that each word sits at its sign column.
    shown.SetWidth(end);
    Sent sent{true, first, rows, {}, 0, wishes_};
    for (int column = first; column < end; ++column) {
        shown.SetWord(column, WantedWord(column));
        sent.words.push_back(WantedWord(column));
    }
    sent_ = std::move(sent);
    return Live::ColumnsMessage(sequence, shown, first, end - first);
}

void LiveOutbox::Taken()
{
    if (!sent_)
        return;
    if (!sent_->columns) {
        boardBrightness_ = sent_->brightness;
    } else {
        // Columns of other rows are no longer what the sign shows beside these.
        if (boardRows_ != sent_->rows) {
            std::fill(board_.begin(), board_.end(), std::nullopt);
            boardRows_ = sent_->rows;
        }
        // The acknowledged words are written into the board's record, starting at the first column
        // they were sent for.
        std::copy(sent_->words.begin(), sent_->words.end(), board_.begin() + sent_->first);
    }
    sent_.reset();
}

void LiveOutbox::Refused()
{
    if (!sent_)
        return;
    // A wish made since may well be taken.
    if (sent_->wish == wishes_) {
        if (sent_->columns)
            wanted_.reset();
        else
            brightness_.reset();
    }
    sent_.reset();
}
