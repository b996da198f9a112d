#pragma once

#include <thread>

// Loads, on a thread of its own, what the main thread would otherwise load
// while it builds the window or shows the first page: the program's icon with
// the picture plugins and the SVG renderer, and the history's database
// driver. Made once the application's locale, fonts and style are set; the
// destructor waits.
class WarmUp {
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::thread m_thread;
};
