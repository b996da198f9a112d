#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The tabs closed in this session, newest first, so a tab closed by mistake
// can come back at its place with its address and back/forward history.
struct ClosedTab {
    int index = 0;
    QString address;
    QString caption;
    QByteArray history; // the engine's own form of the tab's history
};

class ClosedTabs {
public:
    static constexpr int Limit = 10;

    // Drops the oldest past the limit; a tab with neither address nor
    // history (never used) is not worth keeping.
    void push(const ClosedTab &tab);
    std::optional<ClosedTab> take(int position = 0);
    const QList<ClosedTab> &list() const { return m_tabs; }

private:
    QList<ClosedTab> m_tabs;
};
