/*
 * Stateless tab rules: the index to activate after a close, and the caption a page title gives its
 * tab.
 */
#include "tabrules.h"

#include <algorithm>

namespace TabRules {

std::optional<int> activeIndexAfterClose(int activeIndex, int count) {
    if (activeIndex <= 0 || count < 2) return std::nullopt;
    // E.g. active tab 3 of 4 tabs gives min(3, 2) = 2.
    return std::min(activeIndex, count - 2);
}

QString captionForTitle(const QString &title) {
    if (title == QLatin1String("about:blank")) return EmptyTabCaption;
    if (title.size() > 14) return title.left(30) + QStringLiteral("...");
    return title;
}

} // namespace TabRules
