// The picture an image gives at its own size, by the conversion chosen.
#include "image/CellConversion.h"

TBitImage PictureOfPixels(const RgbaPixels &pixels, const CellConversion &conversion, ColourSurvey *survey)
{
    // The pixels are laid over white and cut to the picture's width first, so both functions
    // convert the same kind of values.
    return PictureOfValues(OverWhiteValues(pixels, PictureWidthFor(pixels.width)).Area(), conversion, survey);
}

TBitImage PictureOfValues(const ColourValues &values, const CellConversion &conversion, ColourSurvey *survey)
{
    TBitImage picture;
    picture.SetWidth(PictureWidthFor(values.width));
    picture.SetHeight(PictureHeightFor(values.height));
    // The survey is taken whatever the rule, so a caller's survey is filled under Threshold and
    // Dither too; only Background uses it for the cells.
    const ColourSurvey taken = SurveyOf(values, picture.Width());
    switch (conversion.rule) {
    case CellRule::Background:
        PackedCellsAgainst(values, picture.Width(), BackgroundOf(taken)).WriteInto(picture, 0);
        break;
    case CellRule::Threshold:
        SetCellsBelowThreshold(picture, GreyLevels(values), conversion.threshold);
        break;
    case CellRule::Dither:
        SetCellsByDithering(picture, GreyLevels(values));
        break;
    }
    // A null survey means the caller wants none.
    if (survey)
        *survey = taken;
    return picture;
}
