// The undo history: steps pushed, undone and redone, the oldest dropped beyond the bounds.
#include "document/StepHistory.h"

#include "document/PictureSteps.h"

#include <numeric>

StepHistory::StepHistory() = default;

StepHistory::~StepHistory() = default;

void StepHistory::Push(std::unique_ptr<PictureStep> step)
{
    steps_.erase(steps_.begin() + index_, steps_.end());
    ids_.erase(ids_.begin() + index_, ids_.end());
    // Done once it is the newest, so that whoever hears of its change finds the history past it.
    steps_.push_back(std::move(step));
    ids_.push_back(++lastState_);
    index_ = Count();
    steps_.back()->Redo();
    DropOldest();
    emit Changed();
}

void StepHistory::Undo()
{
    if (!CanUndo())
        return;
    --index_;
    steps_[static_cast<std::size_t>(index_)]->Undo();
    emit Changed();
}

void StepHistory::Redo()
{
    if (!CanRedo())
        return;
    ++index_;
    steps_[static_cast<std::size_t>(index_ - 1)]->Redo();
    emit Changed();
}

void StepHistory::Clear()
{
    steps_.clear();
    ids_.clear();
    index_ = 0;
    // A fresh start: no state held before is this one.
    baseState_ = ++lastState_;
    emit Changed();
}

QString StepHistory::NameOf(int step) const
{
    return step >= 0 && step < Count() ? steps_[static_cast<std::size_t>(step)]->Name() : QString();
}

std::size_t StepHistory::KeptBytesOf(int step) const
{
    return step >= 0 && step < Count() ? steps_[static_cast<std::size_t>(step)]->KeptBytes() : 0;
}

std::size_t StepHistory::KeptBytes() const
{
    return std::accumulate(steps_.begin(), steps_.end(), std::size_t{0},
                           [](std::size_t sum, const auto &step) { return sum + step->KeptBytes(); });
}

void StepHistory::DropOldest()
{
    // Only done steps are left after a push, so the oldest are always done ones.
    while (Count() > MostSteps)
        DropFront();
    std::size_t kept = KeptBytes();
    bool droppedNow = false;
    while (Count() > 1 && kept > MostKeptBytes) {
        kept -= steps_.front()->KeptBytes();
        DropFront();
        droppedNow = true;
    }
    if (droppedNow && !droppedForBytes_) {
        droppedForBytes_ = true;
        emit OldStepsDropped();
    }
}

void StepHistory::DropFront()
{
    baseState_ = ids_.front();
    steps_.pop_front();
    ids_.pop_front();
    --index_;
}
