// The undo steps: each applies its change to the frames and takes it back, keeping only the cells,
// frames or options it touched, so that a long history stays small.
#include "document/PictureSteps.h"

#include "document/PictureDocument.h"

#include <algorithm>
#include <utility>

// Each step is undone and redone through Revert and Apply on the document's frames, and the
// StepChange these return goes to the document's Announce, which the document's friend declaration
// lets PictureStep reach. A step keeps what its undo needs: changed cells, the picture before,
// cut-off columns, one frame, indices or durations. FramesStep keeps every frame before and after.
// A step made after its change was already done skips its first Redo.
PictureStep::PictureStep(PictureDocument &document, const QString &name, bool alreadyDone)
    : document_(document), name_(name), alreadyDone_(alreadyDone)
{
}

void PictureStep::Undo() { document_.Announce(Revert(document_.frames_)); }

void PictureStep::Redo()
{
    // Only the first Redo is skipped; every later redo applies the change.
    if (alreadyDone_) {
        alreadyDone_ = false;
        return;
    }
    document_.Announce(Apply(document_.frames_));
}

CellsStep::CellsStep(PictureDocument &document, const QString &name, int frame, std::vector<Change> changes,
                     bool alreadyDone)
    : FrameStep(document, name, frame, alreadyDone), changes_(std::move(changes))
{
}

StepChange CellsStep::Span() const
{
    // changes_ is never empty here: DrawCell starts a step with one change and SetCells pushes
    // only a non-empty list. The span runs from the leftmost to the rightmost changed column.
    const auto [left, right] = std::minmax_element(
        changes_.begin(), changes_.end(), [](const Change &a, const Change &b) { return a.x < b.x; });
    return StepChange::Columns(frame_, left->x, right->x);
}

StepChange CellsStep::Apply(Frames &frames)
{
    for (const Change &change : changes_)
        PictureIn(frames).SetPixel(change.x, change.y, change.after);
    return Span();
}

StepChange CellsStep::Revert(Frames &frames)
{
    // Every change flipped its cell, so after ^ 1 is the value before it. Reverse order matters
    // when a stroke flips one cell twice: 0 to 1, then 1 to 0, is undone by setting 1, then 0,
    // ending at 0.
    std::for_each(changes_.rbegin(), changes_.rend(), [&](const Change &change) {
        PictureIn(frames).SetPixel(change.x, change.y, change.after ^ 1);
    });
    return Span();
}

InvertStep::InvertStep(PictureDocument &document, int frame)
    : FrameStep(document, QStringLiteral("Invertieren"), frame)
{
}

StepChange InvertStep::Apply(Frames &frames)
{
    PictureIn(frames).Invert();
    return StepChange::AllColumns(frame_, PictureIn(frames));
}

// Inverting twice restores the picture, so nothing is kept.
StepChange InvertStep::Revert(Frames &frames) { return Apply(frames); }

KeepingStep::KeepingStep(PictureDocument &document, const QString &name, int frame, const TBitImage &before)
    : FrameStep(document, name, frame), before_(before)
{
}

StepChange KeepingStep::Revert(Frames &frames)
{
    // Clear, shift and same-size replace are all undone by writing the kept picture back from
    // column 0.
    before_.WriteInto(PictureIn(frames), 0);
    return StepChange::AllColumns(frame_, PictureIn(frames));
}

ClearStep::ClearStep(PictureDocument &document, int frame, const TBitImage &before)
    : KeepingStep(document, QStringLiteral("Löschen"), frame, before)
{
}

StepChange ClearStep::Apply(Frames &frames)
{
    PictureIn(frames).Clear();
    return StepChange::AllColumns(frame_, PictureIn(frames));
}

ShiftStep::ShiftStep(PictureDocument &document, int frame, const TBitImage &before, int dx, int dy)
    : KeepingStep(document, QStringLiteral("Verschieben"), frame, before), dx_(dx), dy_(dy)
{
}

StepChange ShiftStep::Apply(Frames &frames)
{
    PictureIn(frames).Shift(dx_, dy_);
    return StepChange::AllColumns(frame_, PictureIn(frames));
}

ReplaceStep::ReplaceStep(PictureDocument &document, const QString &name, int frame, const TBitImage &before,
                         const TBitImage &after)
    : KeepingStep(document, name, frame, before), after_(after)
{
}

StepChange ReplaceStep::Apply(Frames &frames)
{
    after_.WriteInto(PictureIn(frames), 0);
    return StepChange::AllColumns(frame_, PictureIn(frames));
}

WidthStep::WidthStep(PictureDocument &document, const Frames &before, int frame, int width)
    : PictureStep(document, QStringLiteral("Breite ändern")), frame_(frame),
      from_(before.front().picture.Width()), to_(width)
{
    // Each frame's PackedColumns is built from its picture, the new width and from_ - width (8
    // when going from 40 to 32), and Revert writes it back at column to_.
    for (const Frame &kept : before)
        cut_.emplace_back(kept.picture, width, from_ - width);
}

std::size_t WidthStep::KeptBytes() const
{
    std::size_t bytes = 0;
    for (const PackedColumns &columns : cut_)
        bytes += columns.Bytes();
    return bytes;
}

StepChange WidthStep::Apply(Frames &frames)
{
    for (Frame &frame : frames)
        frame.picture.SetWidth(to_);
    return StepChange::Width(frame_);
}

StepChange WidthStep::Revert(Frames &frames)
{
    // cut_ holds one entry per frame, in frame order, so the frames must be the same ones in the
    // same order as when the step was made. The old width is restored before the cut columns go
    // back.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].picture.SetWidth(from_);
        cut_[i].WriteInto(frames[i].picture, to_);
    }
    return StepChange::Width(frame_);
}

FrameInOutStep::FrameInOutStep(PictureDocument &document, const QString &name, int at, const Frame &frame,
                               bool comes)
    : PictureStep(document, name), at_(at), frame_(frame), comes_(comes)
{
}

StepChange FrameInOutStep::Insert(Frames &frames) const
{
    frames.insert(frames.begin() + at_, frame_.Unpacked());
    return StepChange::FramesOf(at_);
}

StepChange FrameInOutStep::Remove(Frames &frames) const
{
    frames.erase(frames.begin() + at_);
    // The frame before it is shown, or the new first one.
    return StepChange::FramesOf(std::max(0, at_ - 1));
}

// comes_ true inserts on Apply and removes on Revert; false does the reverse, so one class serves
// adding and removing.
StepChange FrameInOutStep::Apply(Frames &frames) { return comes_ ? Insert(frames) : Remove(frames); }

StepChange FrameInOutStep::Revert(Frames &frames) { return comes_ ? Remove(frames) : Insert(frames); }

MoveFrameStep::MoveFrameStep(PictureDocument &document, int from, int to)
    : PictureStep(document, QStringLiteral("Bild verschieben")), from_(from), to_(to)
{
}

StepChange MoveFrameStep::Move(Frames &frames, int from, int to)
{
    // to counts positions after the frame is taken out: in five frames, moving 1 to 3 leaves the
    // frame at index 3, and Move(3, 1) puts it back.
    Frame moving = std::move(frames[static_cast<std::size_t>(from)]);
    frames.erase(frames.begin() + from);
    frames.insert(frames.begin() + to, std::move(moving));
    return StepChange::FramesOf(to);
}

StepChange MoveFrameStep::Apply(Frames &frames) { return Move(frames, from_, to_); }

StepChange MoveFrameStep::Revert(Frames &frames) { return Move(frames, to_, from_); }

DurationStep::DurationStep(PictureDocument &document, int frame, int first, std::vector<int> before,
                           std::vector<int> after)
    : PictureStep(document, QStringLiteral("Dauer ändern")), frame_(frame), first_(first),
      before_(std::move(before)), after_(std::move(after))
{
}

StepChange DurationStep::Set(Frames &frames, const std::vector<int> &durations) const
{
    // Durations are written from first_ on; the step reports frame_, the frame shown when it was
    // made, not first_.
    for (std::size_t i = 0; i < durations.size(); ++i)
        frames[static_cast<std::size_t>(first_) + i].duration = durations[i];
    return StepChange::FramesOf(frame_);
}

StepChange DurationStep::Apply(Frames &frames) { return Set(frames, after_); }

StepChange DurationStep::Revert(Frames &frames) { return Set(frames, before_); }

FramesStep::FramesStep(PictureDocument &document, const QString &name, const Frames &before, int frameBefore,
                       const Frames &after, int frameAfter)
    : PictureStep(document, name), before_(before), after_(after), frameBefore_(frameBefore),
      frameAfter_(frameAfter)
{
}

std::size_t FramesStep::KeptBytes() const
{
    // As the frames would take packed on their own: a word a column and the duration. Cells shared
    // with the document or another step count here all the same.
    std::size_t bytes = 0;
    for (const Frames *frames : {&before_, &after_})
        for (const Frame &frame : *frames)
            bytes += static_cast<std::size_t>(frame.picture.Width()) * sizeof(std::uint32_t) +
                     sizeof frame.duration;
    return bytes;
}

StepChange FramesStep::Apply(Frames &frames)
{
    // The whole list is swapped for the kept copy, so any change in frame count or size can be
    // undone.
    frames = after_;
    return StepChange::FramesOf(frameAfter_);
}

StepChange FramesStep::Revert(Frames &frames)
{
    frames = before_;
    return StepChange::FramesOf(frameBefore_);
}
