#pragma once

#include <thread>

// Loads, on threads of its own, what the main thread would otherwise load or
// wait for while it builds the window or shows the first page: the program's
// icon with the picture plugins and the SVG renderer, the history's database
// driver, and the session bus's connection (its own thread: where no bus runs,
// the attempt can take long). Made once the application's locale, fonts and
// style are set; the destructor waits.
class WarmUp {
public:
    WarmUp();
    ~WarmUp();
    WarmUp(const WarmUp &) = delete;
    WarmUp &operator=(const WarmUp &) = delete;

private:
    std::thread m_bus;
    std::thread m_thread;
};
