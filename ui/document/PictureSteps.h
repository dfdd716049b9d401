// The undo steps: each kind of change of the picture, keeping only what it needs to go back. A step
// changes the picture it is given and says what it changed; the document tells the rest.
#pragma once

#include "PackedColumns.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class PictureDocument;
class TBitImage;

// What a step changed: the cells of some columns, or the width and with it possibly every cell.
struct StepChange {
    int first = 0;
    int last = -1;
    bool width = false;

    static StepChange Columns(int first, int last) { return {first, last, false}; }
    static StepChange All(const TBitImage &picture);
    static StepChange Width() { return {0, -1, true}; }
};

// A change of the document's picture that can be undone and done again.
class PictureStep : public QUndoCommand {
public:
    void undo() final;
    void redo() final;
    // What the step keeps, in bytes.
    virtual std::size_t KeptBytes() const { return 0; }

protected:
    // A step made of changes already in the picture (a stroke) skips its first doing, which is its
    // push onto the history.
    PictureStep(PictureDocument &document, const QString &name, bool alreadyDone = false);
    virtual StepChange Apply(TBitImage &picture) = 0;
    virtual StepChange Revert(TBitImage &picture) = 0;

private:
    PictureDocument &document_;
    bool alreadyDone_;
};

// The cells one mouse stroke changed, from press to release, in the order they changed.
class StrokeStep : public PictureStep {
public:
    struct Change {
        std::uint16_t x;
        std::uint8_t y;
        std::uint8_t after; // the cell before held the other value
    };
    StrokeStep(PictureDocument &document, std::vector<Change> changes);
    static QString StrokeName();
    std::size_t KeptBytes() const override { return changes_.size() * sizeof(Change); }

protected:
    StepChange Apply(TBitImage &picture) override;
    StepChange Revert(TBitImage &picture) override;

private:
    StepChange Span() const;

    std::vector<Change> changes_;
};

// Inverting twice gives the picture back, so nothing needs keeping.
class InvertStep : public PictureStep {
public:
    explicit InvertStep(PictureDocument &document);

protected:
    StepChange Apply(TBitImage &picture) override;
    StepChange Revert(TBitImage &picture) override;
};

// A change that loses cells but keeps the width (clear, shift): the picture before is kept, packed,
// and undoing writes it back.
class KeepingStep : public PictureStep {
public:
    std::size_t KeptBytes() const override { return before_.Bytes(); }

protected:
    KeepingStep(PictureDocument &document, const QString &name, const TBitImage &before);
    StepChange Revert(TBitImage &picture) override;

private:
    PackedColumns before_;
};

class ClearStep : public KeepingStep {
public:
    ClearStep(PictureDocument &document, const TBitImage &before);

protected:
    StepChange Apply(TBitImage &picture) override;
};

class ShiftStep : public KeepingStep {
public:
    ShiftStep(PictureDocument &document, const TBitImage &before, int dx, int dy);

protected:
    StepChange Apply(TBitImage &picture) override;

private:
    int dx_;
    int dy_;
};

// Narrowing keeps the columns it cuts; growing keeps nothing, as the new columns are clear.
class WidthStep : public PictureStep {
public:
    WidthStep(PictureDocument &document, const TBitImage &before, int width);
    std::size_t KeptBytes() const override { return cut_.Bytes(); }

protected:
    StepChange Apply(TBitImage &picture) override;
    StepChange Revert(TBitImage &picture) override;

private:
    int from_;
    int to_;
    PackedColumns cut_;
};

// A whole new picture (and width) from the clipboard, a file, Data lines or an import.
class ReplaceStep : public PictureStep {
public:
    ReplaceStep(PictureDocument &document, const QString &name, const TBitImage &before,
                const TBitImage &after);
    std::size_t KeptBytes() const override { return before_.Bytes() + after_.Bytes(); }

protected:
    StepChange Apply(TBitImage &picture) override;
    StepChange Revert(TBitImage &picture) override;

private:
    StepChange Restore(const PackedColumns &columns, TBitImage &picture) const;

    PackedColumns before_;
    PackedColumns after_;
};
