// The undo history of the picture.
#include "PictureHistory.h"

#include "TBitImage.h"

PictureHistory::PictureHistory(TBitImage &picture, QObject *parent) : QObject(parent), picture_(picture)
{
    stack_.setUndoLimit(MostSteps);
    connect(&stack_, &QUndoStack::indexChanged, this, &PictureHistory::UndoStateChanged);
}

// The stack empties itself as it goes and tells of it; this history is then no longer there to hear.
PictureHistory::~PictureHistory() { stack_.blockSignals(true); }

void PictureHistory::CellChanged(int x, int y)
{
    stroke_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint8_t>(y), picture_.GetPixel(x, y)});
    // The first cell of a stroke is something to undo at once, before the stroke is finished.
    if (stroke_.size() == 1)
        emit UndoStateChanged();
}

void PictureHistory::FinishStroke()
{
    if (stroke_.empty())
        return;
    std::vector<StrokeStep::Change> changes;
    changes.swap(stroke_);
    // The cells already hold their new values: doing the step again on the push changes nothing
    // and needs no refresh.
    recordingStroke_ = true;
    stack_.push(new StrokeStep(*this, std::move(changes)));
    recordingStroke_ = false;
}

void PictureHistory::Push(std::unique_ptr<PictureStep> step)
{
    FinishStroke();
    stack_.push(step.release());
}

void PictureHistory::Clear() { Push(std::make_unique<ClearStep>(*this, picture_)); }

void PictureHistory::Invert() { Push(std::make_unique<InvertStep>(*this)); }

void PictureHistory::Shift(int dx, int dy) { Push(std::make_unique<ShiftStep>(*this, picture_, dx, dy)); }

void PictureHistory::SetWidth(int width)
{
    if (width < TBitImage::MinWidth || width > TBitImage::MaxWidth || width == picture_.Width())
        return;
    Push(std::make_unique<WidthStep>(*this, picture_, width));
}

void PictureHistory::Replace(const TBitImage &picture, const QString &name)
{
    Push(std::make_unique<ReplaceStep>(*this, name, picture_, picture));
}

void PictureHistory::Undo()
{
    FinishStroke();
    stack_.undo();
}

void PictureHistory::Redo()
{
    FinishStroke();
    stack_.redo();
}

QString PictureHistory::UndoName() const
{
    return stroke_.empty() ? stack_.undoText() : StrokeStep::StrokeName();
}

QString PictureHistory::RedoName() const { return stroke_.empty() ? stack_.redoText() : QString(); }

void PictureHistory::StepApplied()
{
    if (!recordingStroke_)
        emit PictureChanged();
}
