// The document's operations: each change becomes one undo step, and the step announces what it
// changed (a frame, its columns, the options, the size), so that every view redraws only that.
#include "document/PictureDocument.h"

#include <algorithm>

// Holds the frames and the current index, and turns each edit into a step pushed onto the history.
// The steps change the frames and hand a StepChange to Announce, which sets the shown frame and
// emits the one signal for what changed. Operations emit AboutToChange before they read the
// picture. A mouse stroke pushes a step with its first cell and adds later cells to that step in
// place until the stroke is finished. Modified and unkept are worked out by comparing the
// history's state with the recorded ones.
PictureDocument::PictureDocument(const DataOptions &options, QObject *parent)
    : QObject(parent), frames_(1), options_(options)
{
    // A stroke's own step is pushed before stroke_ names it; any later move of the history, an undo
    // above all, finishes the stroke, so that no cell is added to a step that is no longer done.
    connect(&steps_, &StepHistory::Changed, this, &PictureDocument::FinishStroke);
    connect(&steps_, &StepHistory::OldStepsDropped, this, &PictureDocument::OldStepsDropped);
}

void PictureDocument::SetOptions(const DataOptions &options)
{
    // Options are set directly, outside the history; equal options emit nothing.
    if (options == options_)
        return;
    options_ = options;
    emit OptionsChanged();
}

void PictureDocument::GoToFrame(int frame)
{
    if (frame < 0 || frame >= FrameCount() || frame == current_)
        return;
    // Floating content goes down on the frame it was placed over, before that frame stops being
    // shown.
    emit AboutToChange();
    // The open stroke's step belongs to the old frame, so the next cell drawn must start a new
    // step.
    FinishStroke();
    Show(frame);
}

void PictureDocument::Show(int frame)
{
    if (frame == current_)
        return;
    current_ = frame;
    emit CurrentFrameChanged(frame);
}

bool PictureDocument::DrawCell(int x, int y, std::uint8_t value)
{
    const std::uint8_t cell = value != 0 ? 1 : 0;
    // A cell outside the picture returns before AboutToChange, so a stroke running off the edge
    // disturbs nothing.
    if (!Picture().Contains(x, y))
        return false;
    // Whatever floats goes down before the stroke looks at the cell.
    if (!stroke_)
        emit AboutToChange();
    // An unchanged cell adds no change, so each recorded change flips its cell, which
    // CellsStep::Revert relies on.
    if (Picture().GetPixel(x, y) == cell)
        return false;
    frames_[static_cast<std::size_t>(current_)].picture.SetPixel(x, y, cell);
    const CellsStep::Change change{static_cast<std::uint16_t>(x), static_cast<std::uint8_t>(y), cell};
    if (stroke_) {
        stroke_->Add(change);
    } else {
        // The cell is already set, so passing alreadyDone as true makes the step's first Redo a
        // no-op.
        auto step = std::make_unique<CellsStep>(*this, QStringLiteral("Zeichnen"), current_,
                                                std::vector<CellsStep::Change>{change}, true);
        CellsStep *stroke = step.get();
        steps_.Push(std::move(step));
        stroke_ = stroke;
    }
    Announce(StepChange::Columns(current_, x, x));
    return true;
}

void PictureDocument::FinishStroke() { stroke_ = nullptr; }

void PictureDocument::Push(std::unique_ptr<PictureStep> step) { steps_.Push(std::move(step)); }

void PictureDocument::Undo()
{
    if (!steps_.CanUndo())
        return;
    emit AboutToChange();
    steps_.Undo();
}

void PictureDocument::Redo()
{
    if (!steps_.CanRedo())
        return;
    emit AboutToChange();
    steps_.Redo();
}

void PictureDocument::SetCells(const CellValues &cells, const QString &name)
{
    emit AboutToChange();
    const TBitImage &picture = Picture();
    std::vector<CellsStep::Change> changes;
    // A cell named twice takes its last value; the step keeps each cell once, as the first change
    // of a cell is the one undoing has to go back to.
    const auto index = [](int x, int y) {
        return static_cast<std::size_t>(x) * TBitImage::MaxHeight + static_cast<std::size_t>(y);
    };
    // 2 marks a cell nobody named; a named cell holds 0 or 1.
    std::vector<std::uint8_t> named(static_cast<std::size_t>(picture.Width()) * TBitImage::MaxHeight, 2);
    for (const CellValue &cell : cells)
        if (picture.Contains(cell.x, cell.y))
            named[index(cell.x, cell.y)] = cell.value != 0 ? 1 : 0;
    // Only cells whose named value differs from the picture become changes, in column-then-row
    // order; naming a cell with its current value adds nothing.
    for (int x = 0; x < picture.Width(); ++x)
        for (int y = 0; y < picture.Height(); ++y) {
            const std::uint8_t after = named[index(x, y)];
            if (after != 2 && after != picture.GetPixel(x, y))
                changes.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint8_t>(y), after});
        }
    // AboutToChange has gone out even when no change follows, because it must come before the
    // picture is read.
    if (!changes.empty())
        Push(std::make_unique<CellsStep>(*this, name, current_, std::move(changes), false));
}

void PictureDocument::Clear()
{
    emit AboutToChange();
    // ClearStep keeps a copy of the current picture to undo from; InvertStep below keeps none.
    Push(std::make_unique<ClearStep>(*this, current_, Picture()));
}

void PictureDocument::Invert()
{
    emit AboutToChange();
    Push(std::make_unique<InvertStep>(*this, current_));
}

void PictureDocument::Shift(int dx, int dy)
{
    emit AboutToChange();
    Push(std::make_unique<ShiftStep>(*this, current_, Picture(), dx, dy));
}

void PictureDocument::Replace(const TBitImage &picture, const QString &name)
{
    emit AboutToChange();
    // At the same size only the current frame's before and after pictures are kept. Any other size
    // changes every frame, so the whole frame list is kept before and after.
    if (picture.Width() == Picture().Width() && picture.Height() == Height()) {
        Push(std::make_unique<ReplaceStep>(*this, name, current_, Picture(), picture));
        return;
    }
    Frames after = frames_;
    for (Frame &frame : after) {
        frame.picture.SetWidth(picture.Width());
        frame.picture.SetHeight(picture.Height());
    }
    after[static_cast<std::size_t>(current_)].picture = picture;
    Push(std::make_unique<FramesStep>(*this, name, frames_, current_, after, current_));
}

void PictureDocument::SetWidth(int width)
{
    if (width < TBitImage::MinWidth || width > TBitImage::MaxWidth || width == Picture().Width())
        return;
    emit AboutToChange();
    // WidthStep gets the frames as they are before the change, to keep the columns that a narrower
    // width cuts off.
    Push(std::make_unique<WidthStep>(*this, frames_, current_, width));
}

int PictureDocument::SetHeight(int height)
{
    if (!TBitImage::IsHeight(height) || height == Height())
        return 0;
    emit AboutToChange();
    int droppedCells = 0;
    Frames after = frames_;
    for (Frame &frame : after) {
        // Counts the set cells in the rows that go: from 32 to 24 rows, that is rows 24 to 31 of
        // every frame. A taller height counts nothing.
        for (int x = 0; x < frame.picture.Width(); ++x)
            for (int y = height; y < Height(); ++y)
                droppedCells += frame.picture.GetPixel(x, y);
        frame.picture.SetHeight(height);
    }
    Push(std::make_unique<FramesStep>(*this, QStringLiteral("Höhe ändern"), frames_, current_, after,
                                      current_));
    return droppedCells;
}

void PictureDocument::ReplaceFrames(const Frames &frames, const QString &name)
{
    emit AboutToChange();
    Push(std::make_unique<FramesStep>(*this, name, frames_, current_, frames, 0));
}

void PictureDocument::InsertFrames(const Frames &frames, const QString &name)
{
    if (frames.empty() || !CanInsertFrame())
        return;
    emit AboutToChange();
    // Only the first given frame's width is compared; every frame then takes the wider of it and
    // the current width.
    const int width = std::max(Picture().Width(), frames.front().picture.Width());
    Frames after = frames_;
    // CanInsertFrame makes room at least 1. With room 2 and 5 frames given, only the first 2 go
    // in.
    const auto room = static_cast<std::size_t>(MostFrames - FrameCount());
    after.insert(after.begin() + current_ + 1, frames.begin(),
                 frames.begin() + static_cast<std::ptrdiff_t>(std::min(room, frames.size())));
    for (Frame &frame : after) {
        frame.picture.SetWidth(width);
        frame.picture.SetHeight(Height());
    }
    // The first inserted frame is shown; undoing shows the old current one.
    Push(std::make_unique<FramesStep>(*this, name, frames_, current_, after, current_ + 1));
}

void PictureDocument::InsertEmptyFrame()
{
    if (!CanInsertFrame())
        return;
    emit AboutToChange();
    Frame empty;
    empty.picture.SetWidth(Picture().Width());
    empty.picture.SetHeight(Height());
    empty.picture.Clear();
    Push(std::make_unique<FrameInOutStep>(*this, QStringLiteral("Neues Bild"), current_ + 1, empty, true));
}

void PictureDocument::DuplicateFrame()
{
    if (!CanInsertFrame())
        return;
    emit AboutToChange();
    Push(std::make_unique<FrameInOutStep>(*this, QStringLiteral("Bild duplizieren"), current_ + 1,
                                          frames_[static_cast<std::size_t>(current_)], true));
}

void PictureDocument::RemoveFrame()
{
    if (!CanRemoveFrame())
        return;
    emit AboutToChange();
    // The removed frame is handed to the step so that undoing can put it back at the same index;
    // CanRemoveFrame leaves at least one.
    Push(std::make_unique<FrameInOutStep>(*this, QStringLiteral("Bild entfernen"), current_,
                                          frames_[static_cast<std::size_t>(current_)], false));
}

void PictureDocument::MoveFrame(int from, int to)
{
    // Both indices must name existing frames; to is the index where the frame ends up after it
    // leaves from.
    if (from == to || from < 0 || to < 0 || from >= FrameCount() || to >= FrameCount())
        return;
    emit AboutToChange();
    Push(std::make_unique<MoveFrameStep>(*this, from, to));
}

void PictureDocument::SetDuration(int duration, bool allFrames)
{
    duration = Frame::ClampedDuration(duration);
    const int first = allFrames ? 0 : current_;
    const int count = allFrames ? FrameCount() : 1;
    std::vector<int> before, after(static_cast<std::size_t>(count), duration);
    for (int frame = first; frame < first + count; ++frame)
        before.push_back(frames_[static_cast<std::size_t>(frame)].duration);
    // Three frames all at 100 ms, set to 100 for all frames, give equal vectors: no step and no
    // AboutToChange.
    if (before == after)
        return;
    emit AboutToChange();
    Push(std::make_unique<DurationStep>(*this, current_, first, std::move(before), std::move(after)));
}

void PictureDocument::Announce(const StepChange &change)
{
    // A frame step may have taken the shown frame away. The frame the step shows is shown at once but
    // told after what changed, so that whoever follows the frames is up to date when it hears of it.
    const int shownBefore = std::min(current_, FrameCount() - 1);
    current_ = change.frame;
    switch (change.kind) {
    case StepChange::Kind::Cells:
        emit CellsChanged(change.frame, change.first, change.last);
        break;
    case StepChange::Kind::Width:
        emit WidthChanged(Picture().Width());
        break;
    case StepChange::Kind::Frames:
        emit FramesChanged();
        break;
    }
    if (current_ != shownBefore)
        emit CurrentFrameChanged(current_);
}

void PictureDocument::MarkSaved(const QString &path) { MarkOpened(path, {}); }

void PictureDocument::MarkOpened(const QString &path, const QString &changesOnOpening)
{
    // Cells drawn after this go into a new step, not into one that the recorded state already
    // counts.
    FinishStroke();
    path_ = path;
    openingChanges_ = changesOnOpening;
    // Both states now match the history, so IsModified and HasUnkeptChanges turn false.
    savedState_ = keptState_ = steps_.State();
    emit FileStateChanged();
}

void PictureDocument::MarkExported()
{
    FinishStroke();
    // With several frames the clipboard holds only one, so keptState_ is left alone.
    if (FrameCount() == 1)
        keptState_ = steps_.State();
}

void PictureDocument::Restore(const Frames &frames, int current, const DataOptions &options,
                              const QString &path, const QString &changesOnOpening, bool modified,
                              bool unkept)
{
    emit AboutToChange();
    FinishStroke();
    // The history is cleared before its State() is read as the new baseline.
    steps_.Clear();
    frames_ = frames;
    current_ = current;
    options_ = options;
    path_ = path;
    openingChanges_ = changesOnOpening;
    // What the file holds, or what was last kept, is not known any more where it differed: a
    // snapshot of no frames differs from every document until the next save or export.
    savedState_ = modified ? StepHistory::NoState : steps_.State();
    keptState_ = unkept ? StepHistory::NoState : steps_.State();
    emit FramesChanged();
    emit CurrentFrameChanged(current_);
    emit OptionsChanged();
    emit FileStateChanged();
}

bool PictureDocument::IsModified() const { return steps_.State() != savedState_; }

bool PictureDocument::HasUnkeptChanges() const { return steps_.State() != keptState_; }
