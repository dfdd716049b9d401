// Text drawn into cells by Qt's font engine, one pixel a cell without anti-aliasing, so that a
// pixel font shows exactly as designed.
#include "io/TextPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

TextStrip RenderText(const TextLook &look, int maxColumns)
{
    QFont font = look.font;
    font.setPixelSize(look.pixelSize);
    // Every pixel is on or off: a cell cannot be half set.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    const QFontMetrics metrics(font);

    TextStrip strip;
    if (look.text.isEmpty())
        return strip;
    // Italic and some glyphs reach past their advance; the strip takes them whole.
    const QRect ink = metrics.boundingRect(look.text);
    const int left = std::min(0, ink.left());
    const int right = std::max(metrics.horizontalAdvance(look.text), ink.right() + 1);
    strip.width = right - left;
    const int drawn = std::clamp(strip.width, 1, std::max(1, maxColumns));

    QImage image(drawn, look.rows, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = (look.rows - metrics.height()) / 2 + metrics.ascent() + look.offset;
    painter.drawText(-left, baseline, look.text);
    painter.end();

    strip.cells.SetWidth(drawn);
    strip.cells.SetHeight(look.rows);
    for (int y = 0; y < strip.cells.Height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < drawn; ++x)
            strip.cells.SetPixel(x, y, qGray(line[x]) < 128 ? 1 : 0);
    }
    return strip;
}
