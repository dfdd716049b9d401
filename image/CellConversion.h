// How an image's pixels become cells, as chosen in "Bild importieren…" and on the command line: by
// the background rule, by a threshold on their brightness, or dithered; and the picture an image
// gives at its own size.
#pragma once

#include "image/ColourRule.h"
#include "image/ThresholdDither.h"
#include "model/TBitImage.h"

enum class CellRule { Background, Threshold, Dither };

struct CellConversion {
    CellRule rule = CellRule::Background;
    int threshold = DefaultThreshold; // under CellRule::Threshold
};

// The picture of an image at its own size: as wide as the pixels (rounded up to even, 2 to 4096
// columns) and as high as their rows rounded up to a whole byte (8 to 32), of the image's top-left
// part; cells as the conversion says and clear outside the image. The colours of the part taken go
// to the survey when one is given.
TBitImage PictureOfPixels(const RgbaPixels &pixels, const CellConversion &conversion,
                          ColourSurvey *survey = nullptr);
// The same of colour values already laid over white, such as a GIF's drawn screen: the top-left
// 4096 x 32 of them.
TBitImage PictureOfValues(const ColourValues &values, const CellConversion &conversion,
                          ColourSurvey *survey = nullptr);
