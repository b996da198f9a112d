#pragma once

#include "bookmarks/fasturlmodel.h"

#include <QStringList>

// Slot states as short text, for tables and readable failures:
// "v5=a.ru h3=b.ru v1=" is slot 5 shown with a caption, slot 3 hidden with
// one, slot 1 shown and empty; slots not named are hidden and empty.
inline FastUrlModel::States parseSlots(const QString &text) {
    FastUrlModel::States states{};
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(u'=');
        const int slot = item.mid(1, eq - 1).toInt();
        states[slot - 1] = {item.at(0) != u'h', item.mid(eq + 1)};
    }
    return states;
}

inline QString slotsText(const FastUrlModel::States &states) {
    QStringList items;
    for (int slot = 1; slot <= FastUrlModel::Count; ++slot) {
        const BookmarkSlotState &s = states[slot - 1];
        if (s.visible || !s.caption.isEmpty())
            items << QStringLiteral("%1%2=%3")
                         .arg(QChar(s.visible ? u'v' : u'h'))
                         .arg(slot)
                         .arg(s.caption);
    }
    return items.join(u' ');
}
