// The frame, font and placement of the windows.
#include "windows/WindowFrame.h"

#include <QWidget>

QFont WindowFont()
{
    // Where the designed font is missing, a sans serif of the same width keeps captions whole.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

void SetFixedFrame(QWidget *window, bool minimiseButton)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseButton)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setFont(WindowFont());
}

void MakeFixedWindow(QWidget *window, QSize clientSize)
{
    SetFixedFrame(window, false);
    window->setFixedSize(clientSize);
}

void CentreOn(QWidget *window, const QWidget *anchor)
{
    QSize frame = window->frameGeometry().size();
    // A window that was never shown has no frame yet; it will get one like the anchor's.
    if (frame == window->size())
        frame += anchor->frameGeometry().size() - anchor->size();
    const QPoint centre = anchor->frameGeometry().center();
    window->move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
}
