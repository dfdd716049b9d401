// The undo steps.
#include "PictureSteps.h"

#include "PictureDocument.h"
#include "TBitImage.h"

#include <algorithm>

StepChange StepChange::All(const TBitImage &picture) { return Columns(0, picture.Width() - 1); }

PictureStep::PictureStep(PictureDocument &document, const QString &name, bool alreadyDone)
    : QUndoCommand(name), document_(document), alreadyDone_(alreadyDone)
{
}

void PictureStep::undo() { document_.Announce(Revert(document_.BitImage)); }

void PictureStep::redo()
{
    if (alreadyDone_) {
        alreadyDone_ = false;
        return;
    }
    document_.Announce(Apply(document_.BitImage));
}

StrokeStep::StrokeStep(PictureDocument &document, std::vector<Change> changes)
    : PictureStep(document, StrokeName(), true), changes_(std::move(changes))
{
}

QString StrokeStep::StrokeName() { return QStringLiteral("Zeichnen"); }

StepChange StrokeStep::Span() const
{
    const auto [left, right] = std::minmax_element(
        changes_.begin(), changes_.end(), [](const Change &a, const Change &b) { return a.x < b.x; });
    return StepChange::Columns(left->x, right->x);
}

StepChange StrokeStep::Apply(TBitImage &picture)
{
    for (const Change &change : changes_)
        picture.SetPixel(change.x, change.y, change.after);
    return Span();
}

StepChange StrokeStep::Revert(TBitImage &picture)
{
    std::for_each(changes_.rbegin(), changes_.rend(),
                  [&](const Change &change) { picture.SetPixel(change.x, change.y, change.after ^ 1); });
    return Span();
}

InvertStep::InvertStep(PictureDocument &document) : PictureStep(document, QStringLiteral("Invertieren")) {}

StepChange InvertStep::Apply(TBitImage &picture)
{
    picture.Invert();
    return StepChange::All(picture);
}

StepChange InvertStep::Revert(TBitImage &picture) { return Apply(picture); }

KeepingStep::KeepingStep(PictureDocument &document, const QString &name, const TBitImage &before)
    : PictureStep(document, name), before_(before)
{
}

StepChange KeepingStep::Revert(TBitImage &picture)
{
    before_.WriteInto(picture, 0);
    return StepChange::All(picture);
}

ClearStep::ClearStep(PictureDocument &document, const TBitImage &before)
    : KeepingStep(document, QStringLiteral("Löschen"), before)
{
}

StepChange ClearStep::Apply(TBitImage &picture)
{
    picture.Clear();
    return StepChange::All(picture);
}

ShiftStep::ShiftStep(PictureDocument &document, const TBitImage &before, int dx, int dy)
    : KeepingStep(document, QStringLiteral("Verschieben"), before), dx_(dx), dy_(dy)
{
}

StepChange ShiftStep::Apply(TBitImage &picture)
{
    picture.Shift(dx_, dy_);
    return StepChange::All(picture);
}

WidthStep::WidthStep(PictureDocument &document, const TBitImage &before, int width)
    : PictureStep(document, QStringLiteral("Breite ändern")), from_(before.Width()), to_(width),
      cut_(before, width, before.Width() - width)
{
}

StepChange WidthStep::Apply(TBitImage &picture)
{
    picture.SetWidth(to_);
    return StepChange::Width();
}

StepChange WidthStep::Revert(TBitImage &picture)
{
    picture.SetWidth(from_);
    cut_.WriteInto(picture, to_);
    return StepChange::Width();
}

ReplaceStep::ReplaceStep(PictureDocument &document, const QString &name, const TBitImage &before,
                         const TBitImage &after)
    : PictureStep(document, name), before_(before), after_(after)
{
}

StepChange ReplaceStep::Restore(const PackedColumns &columns, TBitImage &picture) const
{
    const int width = picture.Width();
    columns.RestoreInto(picture);
    return width == picture.Width() ? StepChange::All(picture) : StepChange::Width();
}

StepChange ReplaceStep::Apply(TBitImage &picture) { return Restore(after_, picture); }

StepChange ReplaceStep::Revert(TBitImage &picture) { return Restore(before_, picture); }
