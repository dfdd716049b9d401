// Putting a strip of cells (a rendered text) into the picture from a given column on.
#pragma once

class TBitImage;

struct StripPlacement {
    int first = 0;         // the picture column that takes the strip's column 0
    bool replace = true;   // the strip's columns become exactly the strip; else its set cells are added
    bool fitWidth = false; // the picture grows to take the whole strip, rounded up to even, at most 4096
};

// The picture's width once a strip this wide is put in.
int WidthWithStrip(int pictureWidth, int stripWidth, const StripPlacement &placement);
// How many of the strip's columns fall beyond the picture and are cut.
int ColumnsCut(int pictureWidth, int stripWidth, const StripPlacement &placement);
// Puts the strip in; columns beyond the picture's (new) width are cut.
void InsertStrip(TBitImage &picture, const TBitImage &strip, const StripPlacement &placement);
