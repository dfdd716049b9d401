// A preview of a picture's cells, enlarged, for the insert and import dialogs, which own the picture
// it shows. It paints only the part that is exposed, so a picture 1000 columns wide scrolls without
// cost.
#pragma once

#include "model/TBitImage.h"

#include <QWidget>

class QScrollArea;

class CellPreview : public QWidget {
    Q_OBJECT

public:
    // Cells stand this many pixels apart, with a line between them.
    static constexpr int Pitch = 5;

    // The picture must outlive the preview.
    explicit CellPreview(const TBitImage &picture, QWidget *parent = nullptr);

    // The picture's cells or width changed.
    void PictureChanged();
    const TBitImage &Picture() const { return picture_; }
    // The rectangle of a column, for scrolling it into view.
    QRect ColumnRect(int column) const;
    // A scroll area as high as the preview that scrolls it sideways, at least 600 pixels wide.
    static QScrollArea *InScrollArea(CellPreview *preview);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TBitImage &picture_;
};
