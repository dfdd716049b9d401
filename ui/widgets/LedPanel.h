// The picture as round LEDs on a dark panel, as many rows as the picture and a chosen number of columns wide,
// either standing at a column of the picture or running through the panel as a scrolling banner.
// Each LED is a ready-made picture copied into a frame image, and only LEDs that changed are
// copied again, so a frame costs little even at 256 columns. The panel shows one of the frames that
// someone else owns and tells it of changes.
#pragma once

#include "model/Frame.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

class LedPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinColumns = 8;
    static constexpr int MaxColumns = 256;

    // The frames must outlive the panel.
    explicit LedPanel(const Frames &frames, QWidget *parent = nullptr);

    // The frames' cells, width or number changed.
    void PictureChanged();
    // The frame shown.
    void SetFrame(int frame);
    int ShownFrame() const { return shownFrame_; }
    // The picture column in the panel's first column while the banner stands still.
    void SetFirstColumn(int column);
    void SetColumns(int columns);
    void SetColour(const QColor &colour);
    // Running: the strip enters at the right, leaves at the left and comes round again.
    void SetRunning(bool running);
    // The banner one column further: each LED shows what its right neighbour showed.
    void Step();

    int Columns() const { return columns_; }
    // The centre of an LED, in the panel's coordinates.
    QPoint LedCentre(int column, int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The picture column an LED of the panel shows, or -1 for none.
    int PictureColumn(int panelColumn) const;
    // Brings the frame up to date and repaints what changed; a hidden panel waits until it is shown.
    void Refresh();
    void MakeSprites();

    const TBitImage &Picture() const;

    const Frames &frames_;
    int shownFrame_ = 0;
    int firstColumn_ = 0;
    int columns_ = 64;
    int rows_ = TBitImage::MaxHeight; // the picture's height the LEDs are laid out for
    QColor colour_ = Qt::red;
    bool running_ = false;
    int offset_ = 0; // how far the running banner has come, in columns
    int pitch_ = 0;  // pixels from one LED to the next
    QPoint origin_;  // where the panel's frame stands in the widget
    QImage sprites_[2];
    QImage frame_;
    std::vector<std::uint8_t> shown_; // what each LED shows in the frame, column by column; 2: not drawn
};
