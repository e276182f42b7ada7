#pragma once
// Platform bitmaps and cursor pictures as Qt images, enlarged by whole
// device pixels so they stay as crisp as the program drew them.
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include "platform/Types.h"

struct CursorResource;
class Surface;

namespace qthost {

// A surface's pixels as an image.
QImage ImageOfSurface(const Surface& surface);
// The bitmap as 32-bit pixels (monochrome: 1 white, 0 black), null for an
// invalid handle.
QImage ImageOfBitmap(HBITMAP bitmap);
// Each pixel made a scale x scale block.
QImage EnlargeImage(const QImage& image, int scale);
// The bitmap enlarged by `scale` device pixels, marked with the device
// pixel ratio so its logical size stays scale / ratio times the bitmap's.
QPixmap PixmapOfBitmap(HBITMAP bitmap, int scale, qreal ratio);
// A cursor from a resource picture (mask 1 = drawn, black 1 = black).
QCursor CursorOfPicture(const CursorResource& picture, int scale);

} // namespace qthost
