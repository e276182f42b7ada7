/*
 * Sizes and paints menu items that consist of an icon and no text, and hands other items and
 * controls on to the base style. BitmapItem makes that choice for both the size and the paint
 * path, so the two agree on which items are special. BitmapItemSize turns the icon's device pixels
 * into logical ones, and sizeFromContents adds the same padding and check column that drawControl
 * later leaves around the picture. Separately, pixelMetric multiplies a fixed set of widget
 * measures by the zoom held in scale_.
 */
#include "host/qt/BitmapMenuStyle.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <algorithm>

namespace qthost {
namespace {

// A null widget counts as ratio 1, so logical and device pixels are then the same.
qreal RatioOf(const QWidget* widget) {
    return widget != nullptr ? widget->devicePixelRatioF() : 1.0;
}

// Returns null for a null option, another option type, an item with text or without an icon, and a
// separator; callers take null as "leave it to the base style".
const QStyleOptionMenuItem* BitmapItem(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr || !item->text.isEmpty() || item->icon.isNull() ||
        item->menuItemType == QStyleOptionMenuItem::Separator) {
        return nullptr;
    }
    return item;
}

// The bitmap as the program drew it; selected items show it inverted, the
// way the program's platform highlights bitmap menu items.
QPixmap ItemPixmap(const QStyleOptionMenuItem* item, const QWidget* widget, bool selected) {
    const QSize size = BitmapItemSize(item, widget);
    // Asking for the logical size at the same ratio undoes the division in BitmapItemSize, so the
    // icon is fetched at its stored pixel size rather than resampled.
    QPixmap pixmap = item->icon.pixmap(size, RatioOf(widget));
    if (selected) {
        QImage image = pixmap.toImage();
        image.invertPixels();
        pixmap = QPixmap::fromImage(image);
    }
    return pixmap;
}

} // namespace

// Takes the icon's first available size as the bitmap's size. At ratio 2 a 96 x 32 icon gives 48 x
// 16 logical pixels. The empty result tells sizeFromContents to fall back to the base style.
QSize BitmapItemSize(const QStyleOption* option, const QWidget* widget) {
    const QStyleOptionMenuItem* item = BitmapItem(option);
    if (item == nullptr) {
        return {};
    }
    const QList<QSize> sizes = item->icon.availableSizes();
    if (sizes.isEmpty()) {
        return {};
    }
    // Icons hold the bitmap in device pixels.
    const qreal ratio = RatioOf(widget);
    return {qRound(sizes.first().width() / ratio), qRound(sizes.first().height() / ratio)};
}

QSize BitmapMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const {
    const QSize natural = BitmapItemSize(option, widget);
    if (!natural.isEmpty()) {
        // A 48 x 16 bitmap makes a 52 x 20 bar item, while in a popup it takes 16 + 48 + 4 = 68 by
        // 20.
        if (type == CT_MenuBarItem) {
            return natural + QSize(2 * kBarPadding, 2 * kBarPadding);
        }
        if (type == CT_MenuItem) {
            return {kCheckColumn + natural.width() + 2 * kItemPadding,
                    natural.height() + 2 * kItemPadding};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void BitmapMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const QStyleOptionMenuItem* item = BitmapItem(option);
    if (item == nullptr || (element != CE_MenuItem && element != CE_MenuBarItem)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool enabled = item->state.testFlag(State_Enabled);
    // A disabled item is never inverted, even under the pointer. Sunken counts as selected too,
    // which covers a bar item whose popup is open.
    const bool selected =
        enabled && (item->state.testFlag(State_Selected) || item->state.testFlag(State_Sunken));
    const QPixmap pixmap = ItemPixmap(item, widget, selected);
    const QSize natural = BitmapItemSize(item, widget);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The base style draws nothing for these items, so the background has to be filled here or old
    // pixels would show around the bitmap.
    painter->fillRect(item->rect, item->palette.window());
    QPoint at;
    if (element == CE_MenuBarItem) {
        at = item->rect.topLeft() + QPoint((item->rect.width() - natural.width()) / 2,
                                           (item->rect.height() - natural.height()) / 2);
    } else {
        // The check column is left free whether or not the item is checked, so bitmaps in one
        // popup line up.
        at = item->rect.topLeft() +
             QPoint(kCheckColumn + kItemPadding, (item->rect.height() - natural.height()) / 2);
        if (item->checked) {
            // A tick of our own: not every base style draws the check mark
            // primitive for an item it does not lay out itself.
            const QRect box(item->rect.left(), item->rect.top(), kCheckColumn, item->rect.height());
            const QPointF c = QRectF(box).center();
            // The tick is drawn in units of an eighth of the column: 16 / 8 gives u = 2, a pen 3.2
            // wide and a tick reaching from 5 left to 5.6 right of the centre.
            const qreal u = std::max<qreal>(1.0, kCheckColumn / 8.0);
            QPen pen(selected ? item->palette.highlightedText().color()
                              : item->palette.text().color());
            pen.setWidthF(1.6 * u);
            painter->setPen(pen);
            const QPointF tick[] = {c + QPointF(-2.5 * u, 0), c + QPointF(-0.8 * u, 2 * u),
                                    c + QPointF(2.8 * u, -2.5 * u)};
            painter->drawPolyline(tick, 3);
        }
    }
    // Set after the background and the tick are painted, so that only the bitmap fades; restore()
    // below brings the opacity back.
    if (!enabled) {
        painter->setOpacity(0.4); // grey state: the bitmap faded
    }
    painter->drawPixmap(at, pixmap);
    painter->restore();
}

int BitmapMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_Workspace_FillSpaceOnMaximize) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int BitmapMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    // The base value is asked for first and scaled afterwards, so an extent of 16 becomes 48 at
    // scale 3. Metrics not listed keep the base value, and setScale keeps the factor at 1 or more.
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_TitleBarHeight:
    case PM_TitleBarButtonSize:
    case PM_TitleBarButtonIconSize:
    case PM_MdiSubWindowFrameWidth:
    case PM_MdiSubWindowMinimizedWidth:
    case PM_SmallIconSize:
    case PM_ButtonIconSize:
    case PM_MessageBoxIconSize:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_ListViewIconSize:
    case PM_IconViewIconSize:
        return base * scale_;
    default:
        return base;
    }
}

} // namespace qthost
