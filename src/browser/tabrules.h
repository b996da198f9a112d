#pragma once

#include <QString>
#include <optional>

namespace TabRules {

inline const QString EmptyTabCaption = QStringLiteral("Пустая вкладка");

// The index that becomes active after a close, or nothing when the close is
// refused (the leftmost tab is active). Which tab closes does not matter.
std::optional<int> activeIndexAfterClose(int activeIndex, int count);

// The caption a page title gives its tab.
QString captionForTitle(const QString &title);

// The component name of the browser of the tab with this tag.
inline QString browserName(int tag) {
    return QStringLiteral("Sheet") + QString::number(tag);
}

} // namespace TabRules
