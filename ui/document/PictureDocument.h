// The document: the one picture, the four options of its text, its undo history and the file it
// belongs to. Every change goes through its operations, and it tells what changed.
#pragma once

#include "DataText.h"
#include "PackedColumns.h"
#include "PictureSteps.h"
#include "TBitImage.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <vector>

class PictureDocument : public QObject {
    Q_OBJECT

public:
    // Older steps are dropped beyond this many.
    static constexpr int MostSteps = 1000;

    explicit PictureDocument(QObject *parent = nullptr);

    const TBitImage &Picture() const { return BitImage; }
    const DataOptions &Options() const { return options_; }
    // A step that does not change the options is none.
    void SetOptions(const DataOptions &options);

    // One cell of a mouse stroke: it takes the value (0 or 1, any other value counts as 1). Returns
    // whether the cell changed; cells outside the picture never do. The cells a stroke changes
    // become one undo step when the stroke is finished.
    bool DrawCell(int x, int y, std::uint8_t value);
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
    // The steps, for a look at them: what they are named and what they keep.
    const QUndoStack &History() const { return steps_; }

    // The file the picture was last opened from or saved to; empty for none.
    QString FilePath() const { return path_; }
    // The picture as it stands is what the file holds: just opened from it or saved to it.
    void MarkSaved(const QString &path);
    // The picture as it stands has been put somewhere else the user keeps it (the clipboard).
    void MarkExported();
    // Whether the picture differs from what was last opened or saved.
    bool IsModified() const;
    // Whether the picture differs from what was last opened, saved or exported.
    bool HasUnkeptChanges() const;

signals:
    // Cells in columns first..last may have changed; the width is the same. Done, undone or redone.
    void CellsChanged(int first, int last);
    // The width changed, and with it possibly every cell.
    void WidthChanged(int width);
    void OptionsChanged();
    // What Undo or Redo would do has changed.
    void UndoStateChanged();
    // Another file, or the picture was saved: the file's name or its modified mark may read otherwise.
    void FileStateChanged();

private:
    friend class PictureStep;

    void Push(std::unique_ptr<PictureStep> step);
    // Tells what a step, or a cell of a stroke, changed.
    void Announce(const StepChange &change);

    TBitImage BitImage;
    DataOptions options_;
    QUndoStack steps_;
    std::vector<StrokeStep::Change> stroke_;
    QString path_;
    PackedColumns saved_;
    PackedColumns kept_;
};
