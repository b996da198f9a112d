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

// Reads the system's font configuration on a thread of its own while the
// application object is made, which touches no font: the first font the
// program registers would otherwise read it on the main thread. Made after
// prepareEngine() (the thread reads the environment); wait() before the first
// font is registered.
class FontConfigLoad {
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad &) = delete;
    FontConfigLoad &operator=(const FontConfigLoad &) = delete;
    void wait();

private:
    std::thread m_thread;
};
