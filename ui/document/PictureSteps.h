// The undo steps: each kind of change of the document, keeping only what it needs to go back. A step
// changes the frames it is given and says what it changed and which frame to show; the document
// tells the rest.
#pragma once

#include "model/Frame.h"
#include "model/PackedFrame.h"

#include <QString>

#include <cstdint>
#include <vector>

class PictureDocument;

// What a step changed, and the frame to show while it is seen.
struct StepChange {
    enum class Kind { Cells, Width, Frames };
    Kind kind = Kind::Cells;
    int frame = 0;
    int first = 0; // the columns, for cells
    int last = -1;

    static StepChange Columns(int frame, int first, int last) { return {Kind::Cells, frame, first, last}; }
    static StepChange AllColumns(int frame, const TBitImage &picture)
    {
        return Columns(frame, 0, picture.Width() - 1);
    }
    static StepChange Width(int frame) { return {Kind::Width, frame, 0, -1}; }
    static StepChange FramesOf(int frame) { return {Kind::Frames, frame, 0, -1}; }
};

// A change of the document's frames that can be undone and done again.
class PictureStep {
public:
    virtual ~PictureStep() = default;
    PictureStep(const PictureStep &) = delete;
    PictureStep &operator=(const PictureStep &) = delete;

    void Undo();
    void Redo();
    const QString &Name() const { return name_; }
    // What the step keeps, in bytes.
    virtual std::size_t KeptBytes() const { return 0; }

protected:
    // A step made of changes already in the picture (a stroke) skips its first doing, which is its
    // push onto the history.
    PictureStep(PictureDocument &document, const QString &name, bool alreadyDone = false);
    virtual StepChange Apply(Frames &frames) = 0;
    virtual StepChange Revert(Frames &frames) = 0;

private:
    PictureDocument &document_;
    QString name_;
    bool alreadyDone_;
};

// A step on one frame's picture.
class FrameStep : public PictureStep {
protected:
    FrameStep(PictureDocument &document, const QString &name, int frame, bool alreadyDone = false)
        : PictureStep(document, name, alreadyDone), frame_(frame)
    {
    }
    TBitImage &PictureIn(Frames &frames) const { return frames[static_cast<std::size_t>(frame_)].picture; }
    int frame_;
};

// Cells of one frame that changed, in the order they changed: a mouse stroke from press to release,
// a drawn shape, a fill, a piece placed. A stroke's step is made with its first cell and takes each
// further one as it is drawn.
class CellsStep : public FrameStep {
public:
    struct Change {
        std::uint16_t x;
        std::uint8_t y;
        std::uint8_t after; // the cell before held the other value
    };
    // alreadyDone: the changes are in the picture already (a stroke's cells, drawn as they come).
    CellsStep(PictureDocument &document, const QString &name, int frame, std::vector<Change> changes,
              bool alreadyDone);
    void Add(const Change &change) { changes_.push_back(change); }
    std::size_t KeptBytes() const override { return changes_.size() * sizeof(Change); }

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    StepChange Span() const;

    std::vector<Change> changes_;
};

// Inverting twice gives the picture back, so nothing needs keeping.
class InvertStep : public FrameStep {
public:
    InvertStep(PictureDocument &document, int frame);

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;
};

// A change that loses cells but keeps the width (clear, shift, a picture of the same width): the
// picture before is kept, packed, and undoing writes it back.
class KeepingStep : public FrameStep {
public:
    std::size_t KeptBytes() const override { return before_.Bytes(); }

protected:
    KeepingStep(PictureDocument &document, const QString &name, int frame, const TBitImage &before);
    StepChange Revert(Frames &frames) override;

private:
    PackedColumns before_;
};

class ClearStep : public KeepingStep {
public:
    ClearStep(PictureDocument &document, int frame, const TBitImage &before);

protected:
    StepChange Apply(Frames &frames) override;
};

class ShiftStep : public KeepingStep {
public:
    ShiftStep(PictureDocument &document, int frame, const TBitImage &before, int dx, int dy);

protected:
    StepChange Apply(Frames &frames) override;

private:
    int dx_;
    int dy_;
};

// A new picture of the same width for one frame (from the clipboard, a text).
class ReplaceStep : public KeepingStep {
public:
    ReplaceStep(PictureDocument &document, const QString &name, int frame, const TBitImage &before,
                const TBitImage &after);
    std::size_t KeptBytes() const override { return KeepingStep::KeptBytes() + after_.Bytes(); }

protected:
    StepChange Apply(Frames &frames) override;

private:
    PackedColumns after_;
};

// Every frame narrowed or widened: narrowing keeps the columns it cuts; growing keeps nothing, as
// the new columns are clear.
class WidthStep : public PictureStep {
public:
    WidthStep(PictureDocument &document, const Frames &before, int frame, int width);
    std::size_t KeptBytes() const override;

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    int frame_;
    int from_;
    int to_;
    std::vector<PackedColumns> cut_;
};

// A frame that comes (new, duplicated) or goes: it is kept, packed.
class FrameInOutStep : public PictureStep {
public:
    // comes: the frame goes in at the place; else the frame at the place goes out.
    FrameInOutStep(PictureDocument &document, const QString &name, int at, const Frame &frame, bool comes);
    std::size_t KeptBytes() const override { return frame_.Bytes(); }

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    StepChange Insert(Frames &frames) const;
    StepChange Remove(Frames &frames) const;

    int at_;
    PackedFrame frame_;
    bool comes_;
};

class MoveFrameStep : public PictureStep {
public:
    MoveFrameStep(PictureDocument &document, int from, int to);

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    static StepChange Move(Frames &frames, int from, int to);

    int from_;
    int to_;
};

class DurationStep : public PictureStep {
public:
    // The durations of the frames first..first + after.size() - 1, before and after.
    DurationStep(PictureDocument &document, int frame, int first, std::vector<int> before,
                 std::vector<int> after);
    std::size_t KeptBytes() const override { return 2 * before_.size() * sizeof(int); }

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    StepChange Set(Frames &frames, const std::vector<int> &durations) const;

    int frame_;
    int first_;
    std::vector<int> before_;
    std::vector<int> after_;
};

// All frames new (a file opened, Data lines pasted, an import, another height): before and after are
// kept. Their pictures share their cells with the document's until either changes, so that opening
// a file holds its frames once.
class FramesStep : public PictureStep {
public:
    FramesStep(PictureDocument &document, const QString &name, const Frames &before, int frameBefore,
               const Frames &after, int frameAfter);
    std::size_t KeptBytes() const override;

protected:
    StepChange Apply(Frames &frames) override;
    StepChange Revert(Frames &frames) override;

private:
    Frames before_;
    Frames after_;
    int frameBefore_;
    int frameAfter_;
};
