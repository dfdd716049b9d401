// Images offered by the clipboard or dropped on the window, as Qt's mime data holds them.
#pragma once

#include <QImage>

class QMimeData;

// Whether the data announces a picture at all (it may still fail to decode).
bool OffersPicture(const QMimeData *data);
// The decoded picture, or a null image when there is none, it cannot be decoded or it has no pixels.
QImage DecodedPicture(const QMimeData *data);
