// The undo steps: each kind of change of the picture, keeping only what it needs to go back.
#pragma once

#include "PackedColumns.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class PictureHistory;
class TBitImage;

// A change of the picture that can be undone and done again. After either, the history tells
// everything that shows the picture to follow.
class PictureStep : public QUndoCommand {
public:
    PictureStep(PictureHistory &history, const QString &name);
    void undo() final;
    void redo() final;
    // What the step keeps, in bytes.
    virtual std::size_t KeptBytes() const { return 0; }

protected:
    virtual void Apply(TBitImage &picture) = 0;
    virtual void Revert(TBitImage &picture) = 0;

private:
    PictureHistory &history_;
};

// The cells one mouse stroke changed, from press to release, in the order they changed.
class StrokeStep : public PictureStep {
public:
    struct Change {
        std::uint16_t x;
        std::uint8_t y;
        std::uint8_t after; // the cell before held the other value
    };
    StrokeStep(PictureHistory &history, std::vector<Change> changes);
    static QString StrokeName();
    std::size_t KeptBytes() const override { return changes_.size() * sizeof(Change); }

protected:
    void Apply(TBitImage &picture) override;
    void Revert(TBitImage &picture) override;

private:
    std::vector<Change> changes_;
};

// Inverting twice gives the picture back, so nothing needs keeping.
class InvertStep : public PictureStep {
public:
    explicit InvertStep(PictureHistory &history);

protected:
    void Apply(TBitImage &picture) override;
    void Revert(TBitImage &picture) override;
};

// A change that loses cells but keeps the width (clear, shift): the picture before is kept, packed,
// and undoing writes it back.
class KeepingStep : public PictureStep {
public:
    std::size_t KeptBytes() const override { return before_.Bytes(); }

protected:
    KeepingStep(PictureHistory &history, const QString &name, const TBitImage &before);
    void Revert(TBitImage &picture) override;

private:
    PackedColumns before_;
};

class ClearStep : public KeepingStep {
public:
    ClearStep(PictureHistory &history, const TBitImage &before);

protected:
    void Apply(TBitImage &picture) override;
};

class ShiftStep : public KeepingStep {
public:
    ShiftStep(PictureHistory &history, const TBitImage &before, int dx, int dy);

protected:
    void Apply(TBitImage &picture) override;

private:
    int dx_;
    int dy_;
};

// Narrowing keeps the columns it cuts; growing keeps nothing, as the new columns are clear.
class WidthStep : public PictureStep {
public:
    WidthStep(PictureHistory &history, const TBitImage &before, int width);
    std::size_t KeptBytes() const override { return cut_.Bytes(); }

protected:
    void Apply(TBitImage &picture) override;
    void Revert(TBitImage &picture) override;

private:
    int from_;
    int to_;
    PackedColumns cut_;
};

// A whole new picture (and width) from the clipboard, a file, Data lines or an import.
class ReplaceStep : public PictureStep {
public:
    ReplaceStep(PictureHistory &history, const QString &name, const TBitImage &before,
                const TBitImage &after);
    std::size_t KeptBytes() const override { return before_.Bytes() + after_.Bytes(); }

protected:
    void Apply(TBitImage &picture) override;
    void Revert(TBitImage &picture) override;

private:
    PackedColumns before_;
    PackedColumns after_;
};
