#pragma once

#include <QString>
#include <array>

// One of the fifteen bookmark buttons as conf.ini stores it.
struct BookmarkSlotState {
    bool visible = false;
    QString caption; // the bookmark's address
};

namespace BookmarkSlots {
constexpr int Count = 15;
using States = std::array<BookmarkSlotState, Count>;

// A first start shows the first button, empty.
inline States defaults() {
    States states{};
    states[0].visible = true;
    return states;
}
} // namespace BookmarkSlots
