// "Live-Anzeige" in the view menu: while it is checked, the sign shows what the grid shows, from its
// first visible column of the frame shown, after every change of the document and every scroll.
#pragma once

#include "io/LiveLink.h"

#include <QObject>

class GridView;
class PictureDocument;
class QAction;
class QWidget;

class LiveView : public QObject {
    Q_OBJECT

public:
    // The item becomes checkable and switches the view; the port chooser opens over the window. The
    // view goes before the document.
    LiveView(const PictureDocument &document, const GridView &grid, QAction &item, QWidget *window);

    // The brightness chosen for the sign, shown at once while the view is on.
    void SetBrightness(int brightness);

signals:
    // What the link does, for the status bar.
    void Notice(const QString &notice);

private:
    void Switch(bool on);
    void Refresh();

    const PictureDocument &document_;
    const GridView &grid_;
    QAction &item_;
    QWidget *window_;
    LiveLink link_;
};
