/*
 * Converts the platform's bitmaps and cursor pictures into Qt images, pixmaps and cursors. A
 * bitmap handle becomes a 32-bit image, from its surface when it has one and otherwise bit by bit;
 * PixmapOfBitmap then enlarges that image and marks it with the device pixel ratio. An unusable
 * bitmap travels through these steps as a null image, while an unusable cursor picture becomes the
 * arrow.
 */
#include "host/qt/BitmapImage.h"

#include <QBitmap>
#include <algorithm>

#include "host/qt/NearestScale.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"

namespace qthost {

QImage ImageOfSurface(const Surface& surface) {
    // At least 1 x 1, because a QImage with a zero side is null; an empty surface thus gives one
    // white pixel.
    QImage image(std::max(surface.Width(), 1), std::max(surface.Height(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < surface.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < surface.Width(); ++x) {
            row[x] = 0xFF000000u | surface.At(x, y);
        }
    }
    return image;
}

QImage ImageOfBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == 0 || GetObject(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0) {
        return {};
    }
    QImage image(info.bmWidth, info.bmHeight, QImage::Format_RGB32);
    // A bitmap with a surface is copied in its colours; the loop below can produce only black and
    // white.
    if (const Surface* surface = GetBitmapSurface(bitmap)) {
        return ImageOfSurface(*surface);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[x] = GetMonoBitmapBit(bitmap, x, y) != 0 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return image;
}

QImage EnlargeImage(const QImage& image, int scale) {
    if (image.isNull() || scale <= 1) {
        return image;
    }
    // Fixing the format at four bytes a pixel is what allows the casts below and the division of
    // bytesPerLine by 4 into a row stride in pixels.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(source.size() * scale, QImage::Format_RGB32);
    const PixelView from{reinterpret_cast<const std::uint32_t*>(source.constBits()), source.width(),
                         source.height(), static_cast<int>(source.bytesPerLine() / 4)};
    const PixelTarget to{reinterpret_cast<std::uint32_t*>(out.bits()), out.width(), out.height(),
                         static_cast<int>(out.bytesPerLine() / 4)};
    ScaleNearest(from, to, 0, 0, source.width(), source.height(), scale);
    return out;
}

QPixmap PixmapOfBitmap(HBITMAP bitmap, int scale, qreal ratio) {
    const QImage image = ImageOfBitmap(bitmap);
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(EnlargeImage(image, scale));
    // Set after enlarging: a bitmap 16 pixels wide at scale 3 has 48 device pixels, and with ratio
    // 1.5 it takes up 32 logical pixels.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QCursor CursorOfPicture(const CursorResource& picture, int scale) {
    const int w = picture.width;
    const int h = picture.height;
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Both arrays must cover w * h entries, since the loops index them without a further check;
    // larger arrays are accepted.
    if (w <= 0 || h <= 0 || picture.mask.size() < count || picture.black.size() < count) {
        return QCursor(Qt::ArrowCursor);
    }
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x);
            QRgb p = 0x00000000u; // transparent
            if (picture.mask[i] != 0) {
                p = picture.black[i] != 0 ? 0xFF000000u : 0xFFFFFFFFu;
            }
            image.setPixel(x, y, p);
        }
    }
    // The fast transformation repeats pixels without blending, so edges stay hard and no
    // half-transparent pixels appear.
    if (scale > 1) {
        image = image.scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The hot spot grows with the picture: (5, 3) at scale 2 becomes (10, 6).
    return QCursor(QPixmap::fromImage(image), picture.hotX * scale, picture.hotY * scale);
}

} // namespace qthost
