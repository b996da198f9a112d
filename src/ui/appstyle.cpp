/*
 * Wraps Fusion so that both tool bar extension glyphs come from Icons::overflow in the bar's
 * orientation. Every other standard icon is Fusion's.
 */
#include "appstyle.h"

#include "icons.h"

#include <QStyleFactory>

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                             const QWidget *widget) const {
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return Icons::overflow(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return Icons::overflow(Qt::Vertical);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}
