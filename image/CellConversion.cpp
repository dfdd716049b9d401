// The picture an image gives at its own size, by the conversion chosen.
#include "image/CellConversion.h"

TBitImage PictureOfPixels(const RgbaPixels &pixels, const CellConversion &conversion, ColourSurvey *survey)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(pixels.width));
    switch (conversion.rule) {
    case CellRule::Background: {
        const ColourSurvey taken = CellsFromPixels(picture, pixels);
        if (survey)
            *survey = taken;
        return picture;
    }
    case CellRule::Threshold:
        SetCellsBelowThreshold(picture, GreyLevels(pixels, picture.Width()), conversion.threshold);
        break;
    case CellRule::Dither:
        SetCellsByDithering(picture, GreyLevels(pixels, picture.Width()));
        break;
    }
    if (survey)
        *survey = SurveyOfPixels(pixels, picture.Width());
    return picture;
}
