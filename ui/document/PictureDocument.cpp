// The document's operations and its announcements.
#include "PictureDocument.h"

PictureDocument::PictureDocument(QObject *parent) : QObject(parent), saved_(BitImage), kept_(saved_)
{
    steps_.setUndoLimit(MostSteps);
}

void PictureDocument::SetOptions(const DataOptions &options)
{
    if (options == options_)
        return;
    options_ = options;
    emit OptionsChanged();
}

bool PictureDocument::DrawCell(int x, int y, std::uint8_t value)
{
    const std::uint8_t cell = value != 0 ? 1 : 0;
    if (!BitImage.Contains(x, y) || BitImage.GetPixel(x, y) == cell)
        return false;
    BitImage.SetPixel(x, y, cell);
    stroke_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint8_t>(y), cell});
    // The first cell of a stroke is something to undo at once, before the stroke is finished.
    if (stroke_.size() == 1)
        emit UndoStateChanged();
    Announce(StepChange::Columns(x, x));
    return true;
}

void PictureDocument::FinishStroke()
{
    if (stroke_.empty())
        return;
    std::vector<StrokeStep::Change> changes;
    changes.swap(stroke_);
    steps_.push(new StrokeStep(*this, std::move(changes)));
    emit UndoStateChanged();
}

void PictureDocument::Push(std::unique_ptr<PictureStep> step)
{
    FinishStroke();
    steps_.push(step.release());
    emit UndoStateChanged();
}

void PictureDocument::Clear() { Push(std::make_unique<ClearStep>(*this, BitImage)); }

void PictureDocument::Invert() { Push(std::make_unique<InvertStep>(*this)); }

void PictureDocument::Shift(int dx, int dy) { Push(std::make_unique<ShiftStep>(*this, BitImage, dx, dy)); }

void PictureDocument::SetWidth(int width)
{
    if (width < TBitImage::MinWidth || width > TBitImage::MaxWidth || width == BitImage.Width())
        return;
    Push(std::make_unique<WidthStep>(*this, BitImage, width));
}

void PictureDocument::Replace(const TBitImage &picture, const QString &name)
{
    Push(std::make_unique<ReplaceStep>(*this, name, BitImage, picture));
}

// With nothing to undo or redo, the history does nothing.
void PictureDocument::Undo()
{
    FinishStroke();
    steps_.undo();
    emit UndoStateChanged();
}

void PictureDocument::Redo()
{
    FinishStroke();
    steps_.redo();
    emit UndoStateChanged();
}

QString PictureDocument::UndoName() const
{
    return stroke_.empty() ? steps_.undoText() : StrokeStep::StrokeName();
}

QString PictureDocument::RedoName() const { return stroke_.empty() ? steps_.redoText() : QString(); }

void PictureDocument::Announce(const StepChange &change)
{
    if (change.width)
        emit WidthChanged(BitImage.Width());
    else
        emit CellsChanged(change.first, change.last);
}

void PictureDocument::MarkSaved(const QString &path)
{
    FinishStroke();
    path_ = path;
    saved_ = kept_ = PackedColumns(BitImage);
    emit FileStateChanged();
}

void PictureDocument::MarkExported()
{
    FinishStroke();
    kept_ = PackedColumns(BitImage);
}

bool PictureDocument::IsModified() const { return !saved_.Holds(BitImage); }

bool PictureDocument::HasUnkeptChanges() const { return !kept_.Holds(BitImage); }
