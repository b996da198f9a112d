#pragma once

#include <functional>
#include <utility>

// A window's contents, built once, when the window is first shown: the
// program's windows exist from the start, but most are never opened in a
// session, and each would cost the start its widgets.
class LazyContents {
public:
    explicit LazyContents(std::function<void()> build) : m_build(std::move(build)) {}

    void ensureBuilt() {
        if (m_build) std::exchange(m_build, nullptr)();
    }

private:
    std::function<void()> m_build;
};
