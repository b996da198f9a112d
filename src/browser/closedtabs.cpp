/*
 * Keeps closed tabs newest first, drops the oldest beyond Limit, and hands one back by position,
 * removing it.
 */
#include "closedtabs.h"

void ClosedTabs::push(const ClosedTab &tab) {
    if (tab.address.isEmpty() && tab.history.isEmpty()) return;
    m_tabs.prepend(tab);
    while (m_tabs.size() > Limit)
        m_tabs.removeLast();
}

std::optional<ClosedTab> ClosedTabs::take(int position) {
    if (position < 0 || position >= m_tabs.size()) return std::nullopt;
    return m_tabs.takeAt(position);
}
