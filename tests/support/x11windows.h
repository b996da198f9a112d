#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// Reads the test's X display as a window manager does: finds windows by the
// title it shows (_NET_WM_NAME) and closes them as its close button would
// (WM_DELETE_WINDOW).
class X11Windows {
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool connected() const { return m_connection != nullptr; }
    // A mapped top-level window with this title, or 0.
    uint32_t find(const QString &title);
    void requestClose(uint32_t window);
    // The title a window manager shows for this window.
    QString title(uint32_t window);
    // The sides of the icons the window offers (_NET_WM_ICON), each listed
    // only when some pixel of it is not transparent.
    QList<int> iconSides(uint32_t window);

private:
    struct xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t atom(const char *name);
};
