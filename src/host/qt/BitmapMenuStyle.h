#pragma once
// Menu items that are a bitmap alone are shown at the bitmap's natural size.
// Qt's own styles shrink item icons to the small icon size, which would blur
// the labels the program rendered pixel by pixel.
#include <QProxyStyle>

namespace qthost {

class BitmapMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // A maximised document window keeps its own title bar: its buttons in
    // the menu bar's corner would take the place of the Zoom menu.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    // Scroll bars, title bars, icons and check boxes of the desktop's own
    // widgets grow with the zoom, as the program's surfaces do.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void setScale(int scale) { scale_ = scale < 1 ? 1 : scale; }
    int scale() const { return scale_; }

    // Room left of a popup item's bitmap for its check mark, in logical pixels.
    static constexpr int kCheckColumn = 16;
    static constexpr int kBarPadding = 2;
    static constexpr int kItemPadding = 2;

private:
    int scale_ = 1;
};

// The natural size of a bitmap item's icon in logical pixels, empty when the
// option is not a bitmap-only item.
QSize BitmapItemSize(const QStyleOption* option, const QWidget* widget);

} // namespace qthost
