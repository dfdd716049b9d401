// The document's undo history: its steps in order, how far they are done, and two bounds on what it
// keeps. A history of our own, because the oldest steps must go when the kept bytes grow too many,
// not only when the steps do.
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>
#include <memory>

class PictureStep;

class StepHistory : public QObject {
    Q_OBJECT

public:
    // Older steps go beyond this many,
    static constexpr int MostSteps = 1000;
    // and beyond this many bytes kept, the newest step always staying: at the largest document
    // (1000 frames of 4096 columns) a step over every frame keeps 32 MB, so about eight of those.
    static constexpr std::size_t MostKeptBytes = std::size_t{256} << 20;

    StepHistory();
    ~StepHistory() override;

    // Does the step (unless it is done already) and makes it the newest; the steps undone before are
    // gone.
    void Push(std::unique_ptr<PictureStep> step);
    // With nothing to undo or redo, these do nothing.
    void Undo();
    void Redo();
    // Every step goes.
    void Clear();

    int Count() const { return static_cast<int>(steps_.size()); }
    // How many of the steps are done.
    int Index() const { return index_; }
    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < Count(); }
    QString NameOf(int step) const;
    // The names of the steps undo and redo would take; empty for none.
    QString UndoName() const { return CanUndo() ? NameOf(index_ - 1) : QString(); }
    QString RedoName() const { return CanRedo() ? NameOf(index_) : QString(); }
    // The state the steps done so far lead to, the same number whenever the history comes back to
    // it and another for any other; NoState is never one.
    static constexpr long long NoState = -1;
    long long State() const { return index_ > 0 ? ids_[static_cast<std::size_t>(index_ - 1)] : baseState_; }

    // What the step keeps, and what every step keeps, in bytes.
    std::size_t KeptBytesOf(int step) const;
    std::size_t KeptBytes() const;

signals:
    // A step came or went, or was undone or redone.
    void Changed();
    // Steps went for the bytes they kept; said only the first time.
    void OldStepsDropped();

private:
    // Drops the oldest steps beyond the bounds.
    void DropOldest();

    void DropFront();

    std::deque<std::unique_ptr<PictureStep>> steps_;
    std::deque<long long> ids_; // each step's state, the one it leads to
    int index_ = 0;
    long long baseState_ = 0; // the state before the oldest step held
    long long lastState_ = 0;
    bool droppedForBytes_ = false;
};
