// The main window's client area: a persistent image that the grid painter draws into at once,
// shown by paintEvent; the controls sit on top of it as children.
#pragma once

#include <QImage>
#include <QWidget>

class ClientCanvas : public QWidget {
    Q_OBJECT

public:
    ClientCanvas(QSize size, const QColor &background, QWidget *parent);

    // Made when first asked for: its memory need not be touched before the window is up.
    QImage &Image();
    const QImage &Image() const { return const_cast<ClientCanvas *>(this)->Image(); }
    // The image was painted anew within the area; show it with the next paint without asking for
    // it again.
    void ShowImage(const QRegion &area);
    // A frame drawn over the image around the area (a column of the grid); an empty area takes it
    // away. The image itself stays as painted.
    void SetColumnMark(const QRect &area);
    QRect ColumnMark() const { return mark_; }
    // A dashed frame drawn over the image around the area (selected cells); an empty area takes it
    // away.
    void SetSelectionFrame(const QRect &area);
    QRect SelectionFrame() const { return selection_; }

signals:
    // The platform wants the area painted and the image has not been painted since the last show.
    void PaintNeeded();
    void MousePressed(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void MouseMoved(Qt::MouseButtons buttons, QPoint position, Qt::KeyboardModifiers modifiers);
    void MouseReleased(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void CreateImage();

    QColor background_;
    QImage image_;
    QRect mark_;
    QRect selection_;
    bool imageFresh_ = false;
    bool inPaint_ = false;
};
