// The undo steps.
#include "PictureSteps.h"

#include "PictureHistory.h"
#include "TBitImage.h"

#include <algorithm>

PictureStep::PictureStep(PictureHistory &history, const QString &name) : QUndoCommand(name), history_(history)
{
}

// QUndoStack calls redo when a step is pushed and both functions on undo or redo; after each one,
// StepApplied lets the history signal, except while it records a stroke.
void PictureStep::undo()
{
    Revert(history_.Picture());
    history_.StepApplied();
}

void PictureStep::redo()
{
    Apply(history_.Picture());
    history_.StepApplied();
}

StrokeStep::StrokeStep(PictureHistory &history, std::vector<Change> changes)
    : PictureStep(history, StrokeName()), changes_(std::move(changes))
{
}

QString StrokeStep::StrokeName() { return QStringLiteral("Zeichnen"); }

void StrokeStep::Apply(TBitImage &picture)
{
    for (const Change &change : changes_)
        picture.SetPixel(change.x, change.y, change.after);
}

void StrokeStep::Revert(TBitImage &picture)
{
    // Going backwards with the opposite of each new value restores cells changed more than once: a
    // cell set to 1 and then back to 0 is written 1 and then 0, ending at its value before the
    // stroke.
    std::for_each(changes_.rbegin(), changes_.rend(),
                  [&](const Change &change) { picture.SetPixel(change.x, change.y, change.after ^ 1); });
}

InvertStep::InvertStep(PictureHistory &history) : PictureStep(history, QStringLiteral("Invertieren")) {}

void InvertStep::Apply(TBitImage &picture) { picture.Invert(); }

void InvertStep::Revert(TBitImage &picture) { picture.Invert(); }

KeepingStep::KeepingStep(PictureHistory &history, const QString &name, const TBitImage &before)
    : PictureStep(history, name), before_(before)
{
}

// The width is unchanged, so writing the packed picture from column 0 covers every cell.
void KeepingStep::Revert(TBitImage &picture) { before_.WriteInto(picture, 0); }

ClearStep::ClearStep(PictureHistory &history, const TBitImage &before)
    : KeepingStep(history, QStringLiteral("Löschen"), before)
{
}

void ClearStep::Apply(TBitImage &picture) { picture.Clear(); }

ShiftStep::ShiftStep(PictureHistory &history, const TBitImage &before, int dx, int dy)
    : KeepingStep(history, QStringLiteral("Verschieben"), before), dx_(dx), dy_(dy)
{
}

void ShiftStep::Apply(TBitImage &picture) { picture.Shift(dx_, dy_); }

WidthStep::WidthStep(PictureHistory &history, const TBitImage &before, int width)
    : PictureStep(history, QStringLiteral("Breite ändern")), from_(before.Width()), to_(width),
      cut_(before, width, before.Width() - width)
{
}

void WidthStep::Apply(TBitImage &picture) { picture.SetWidth(to_); }

void WidthStep::Revert(TBitImage &picture)
{
    // The width grows back first, so the cut columns have room when they are written back from
    // column to_.
    picture.SetWidth(from_);
    cut_.WriteInto(picture, to_);
}

ReplaceStep::ReplaceStep(PictureHistory &history, const QString &name, const TBitImage &before,
                         const TBitImage &after)
    : PictureStep(history, name), before_(before), after_(after)
{
}

void ReplaceStep::Apply(TBitImage &picture) { after_.RestoreInto(picture); }

void ReplaceStep::Revert(TBitImage &picture) { before_.RestoreInto(picture); }
