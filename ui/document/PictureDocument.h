// The document: its frames (1 to 1000 pictures of one width and height, each with its duration), the current
// frame, the four options of its text, its undo history and the file it belongs to. Every change goes
// through its operations, and it tells what changed.
#pragma once

#include "document/PictureSteps.h"
#include "document/StepHistory.h"
#include "model/CellValue.h"
#include "model/DataOptions.h"
#include "model/Frame.h"

#include <QObject>
#include <QString>

#include <memory>

class PictureDocument : public QObject {
    Q_OBJECT

public:
    // Older steps are dropped beyond this many (and beyond StepHistory::MostKeptBytes).
    static constexpr int MostSteps = StepHistory::MostSteps;

    // One empty frame of 32 columns and 32 rows, under the options a new document starts with.
    explicit PictureDocument(const DataOptions &options = {}, QObject *parent = nullptr);

    const Frames &AllFrames() const { return frames_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return current_; }
    // The current frame's picture: the one the grid shows and the picture commands change.
    const TBitImage &Picture() const { return frames_[static_cast<std::size_t>(current_)].picture; }
    // The height every frame has: 8, 16, 24 or 32 rows.
    int Height() const { return Picture().Height(); }
    const DataOptions &Options() const { return options_; }
    // A step that does not change the options is none.
    void SetOptions(const DataOptions &options);

    // Whatever floats over the picture goes down now: for a command that builds its change from
    // the picture as it stands, before it reads it.
    void ReadyForChange() { emit AboutToChange(); }

    // Shows another frame; no step. Indices outside the frames are ignored.
    void GoToFrame(int frame);

    // One cell of a mouse stroke in the current frame: it takes the value (0 or 1, any other value
    // counts as 1). Returns whether the cell changed; cells outside the picture never do. The cells a
    // stroke changes are one undo step, in the history from the first of them, so that the stroke
    // can be undone while it is drawn.
    bool DrawCell(int x, int y, std::uint8_t value);
    // The next cell drawn starts a new stroke. Any other step, and undoing or redoing, finishes the
    // stroke too.
    void FinishStroke();

    // Cells of the current frame take the given values, as one step of the given name: a shape, a
    // fill, a piece put down. Cells outside the picture are left out; a cell named twice takes the
    // last value. When no cell changes, there is no step.
    void SetCells(const CellValues &cells, const QString &name);

    // The picture commands work on the current frame.
    void Clear();
    void Invert();
    void Shift(int dx, int dy);
    // The current frame's picture becomes the given one, as a step of the given name. A picture of
    // another width or height gives every frame that size.
    void Replace(const TBitImage &picture, const QString &name);

    // Every frame at once. A width outside 1..4096 or equal to the current one is no step.
    void SetWidth(int width);
    // Every frame takes the height (8, 16, 24 or 32 rows); a lower one drops the rows below it.
    // Returns how many set cells went. Another height or the current one is no step.
    int SetHeight(int height);
    // The frames become the given ones (1 to MostFrames, of one width and height), the first one shown.
    void ReplaceFrames(const Frames &frames, const QString &name);
    // The given frames (of any width: all frames then take the wider one) go after the current one,
    // at the document's height; the first of them is shown. As many as fit below MostFrames.
    void InsertFrames(const Frames &frames, const QString &name);

    // Frame steps. Each is refused where it makes no sense (see CanInsertFrame, CanRemoveFrame).
    void InsertEmptyFrame();
    void DuplicateFrame();
    void RemoveFrame();
    // Moves the frame to another place; it stays the one shown.
    void MoveFrame(int from, int to);
    // The current frame's duration, or every frame's; 10 to 10000 ms.
    void SetDuration(int duration, bool allFrames);
    bool CanInsertFrame() const { return FrameCount() < MostFrames; }
    bool CanRemoveFrame() const { return FrameCount() > 1; }

    // Undoing or redoing a step shows the frame it was made in; with nothing to undo or redo, the
    // history does nothing.
    void Undo();
    void Redo();
    // The steps, for a look at them (what they are named and what they keep) and for the actions
    // that undo and redo them, which name the steps and are enabled by the history itself.
    const StepHistory &History() const { return steps_; }

    // The file the document was last opened from or saved to; empty for none.
    QString FilePath() const { return path_; }
    // The document as it stands is what the file holds: just opened from it or saved to it.
    void MarkSaved(const QString &path);
    // The document was just opened from the file, and what opening changed of it ("nur die linken
    // 1000 von 1200 Spalten übernommen"; empty when nothing), kept until it is saved to a file.
    void MarkOpened(const QString &path, const QString &changesOnOpening);
    // What opening changed of the file, while the file still holds more than the document; empty
    // when nothing was or the document was saved since.
    QString ChangesOnOpening() const { return openingChanges_; }
    // The picture as it stands has been put somewhere else the user keeps it (the clipboard). That
    // keeps a document of one frame; of several frames it keeps nothing, as only one went.
    void MarkExported();
    // Work kept from a program that ended without a normal end comes back as it stood: its frames,
    // the shown one, the options, its file, what opening changed of the file, and whether it differed
    // from that file and from what was last kept. It starts a fresh history, so that no step undoes
    // into the empty picture before it.
    void Restore(const Frames &frames, int current, const DataOptions &options, const QString &path,
                 const QString &changesOnOpening, bool modified, bool unkept);

    // Whether the document differs from what was last opened or saved.
    bool IsModified() const;
    // Whether the document differs from what was last opened, saved or exported.
    bool HasUnkeptChanges() const;

signals:
    // An operation is about to change the frames, their size or the frame shown, or to move through
    // the history: whatever floats over the picture goes down first, as a step of its own.
    void AboutToChange();
    // Cells in columns first..last of the frame may have changed; its width is the same.
    void CellsChanged(int frame, int first, int last);
    // The width of every frame changed, and with it possibly every cell.
    void WidthChanged(int width);
    // Frames came, went, moved or changed their durations: anything of the document may differ.
    void FramesChanged();
    void CurrentFrameChanged(int frame);
    void OptionsChanged();
    // Another file, or the document was saved: the file's name or its modified mark may read otherwise.
    void FileStateChanged();
    // The oldest steps went for the memory they kept; said once.
    void OldStepsDropped();

private:
    friend class PictureStep;

    void Push(std::unique_ptr<PictureStep> step);
    // Tells what a step, or a cell of a stroke, changed, after showing the frame it changed.
    void Announce(const StepChange &change);
    void Show(int frame);

    Frames frames_;
    int current_ = 0;
    DataOptions options_;
    StepHistory steps_;
    // The step of the stroke being drawn, which its cells are added to; none between strokes.
    CellsStep *stroke_ = nullptr;
    QString path_;
    QString openingChanges_;
    // The history's state when the document was last opened or saved, and last kept anywhere.
    long long savedState_ = 0;
    long long keptState_ = 0;
};
