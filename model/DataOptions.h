// The four options that shape the text: which way rows and columns are read, the bits within a
// byte, and whether empty columns at the ends are left out. The document keeps them, the recovery
// file and the settings store them, and every text writer and reader follows them.
#pragma once

// The four options of the text, in the order of the main window's boxes.
struct DataOptions {
    bool mirror = false;      // rows read bottom-up
    bool trim = false;        // empty columns at both ends left out
    bool mirrorBits = false;  // bit characters of each byte reversed
    bool columnOrder = false; // lines run left to right instead of right to left

    bool operator==(const DataOptions &other) const
    {
        return mirror == other.mirror && trim == other.trim && mirrorBits == other.mirrorBits &&
               columnOrder == other.columnOrder;
    }
    bool operator!=(const DataOptions &other) const { return !(*this == other); }
};
