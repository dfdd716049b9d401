// Text drawn into cells: one pixel a cell, without anti-aliasing, as high as the picture.
#pragma once

#include "model/TBitImage.h"

#include <QFont>
#include <QString>

struct TextLook {
    QString text;
    QFont font; // family, bold and italic; the size is taken from pixelSize
    int pixelSize = 24;
    int offset = 0;                  // rows the text moves down (up when negative)
    int rows = TBitImage::MaxHeight; // the picture's height, which the text is centred in
};

struct TextStrip {
    TBitImage cells; // the drawn columns, at most as many as asked for (at least one)
    int width = 0;   // the text's whole width in columns; 0 for an empty text
};

// The text as set cells, its box (ascent and descent) centred in the rows and then moved by
// the offset. Only the first maxColumns columns are drawn.
TextStrip RenderText(const TextLook &look, int maxColumns);
