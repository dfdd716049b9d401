// The undo history of the picture: every change of the picture goes through here as one step.
#pragma once

#include "PictureSteps.h"

#include <QObject>
#include <QUndoStack>

#include <memory>
#include <vector>

class QString;
class TBitImage;

class PictureHistory : public QObject {
    Q_OBJECT

public:
    // Older steps are dropped beyond this many.
    static constexpr int MostSteps = 1000;

    PictureHistory(TBitImage &picture, QObject *parent = nullptr);
    ~PictureHistory() override;

    TBitImage &Picture() { return picture_; }
    QUndoStack &Stack() { return stack_; }

    // A cell the mouse has just changed (it now holds the other value). The cells of one stroke
    // become one step when the stroke is finished.
    void CellChanged(int x, int y);
    void FinishStroke();

    void Clear();
    void Invert();
    void Shift(int dx, int dy);
    // A width outside 1..1000 or equal to the current one is no step.
    void SetWidth(int width);
    // The picture becomes the given one, width included, as a step of the given name.
    void Replace(const TBitImage &picture, const QString &name);

    // An unfinished stroke is finished first, so that it is what gets undone.
    void Undo();
    void Redo();
    // What Undo and Redo would undo and redo, by name; empty when there is nothing.
    QString UndoName() const;
    QString RedoName() const;

    // Called by the steps once they have changed the picture.
    void StepApplied();

signals:
    // A step changed the picture, done, undone or redone: whatever shows it must follow. The
    // cells a stroke changes are shown as they change, so finishing a stroke does not signal.
    void PictureChanged();
    // What Undo or Redo would do has changed.
    void UndoStateChanged();

private:
    void Push(std::unique_ptr<PictureStep> step);

    TBitImage &picture_;
    QUndoStack stack_;
    std::vector<StrokeStep::Change> stroke_;
    bool recordingStroke_ = false;
};
