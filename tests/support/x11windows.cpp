/*
 * Talks to the X server directly through XCB, apart from the Qt connection. The constructor
 * connects to the display named by the environment and remembers the first screen's root window.
 * When connecting fails, m_connection stays null and title, iconSides and find return empty
 * results. Each property lookup interns its atoms anew, and every reply is released with free().
 */
#include "x11windows.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

X11Windows::X11Windows() {
    // xcb_connect returns a connection object even when it fails, so the error has to be checked,
    // and that object disconnected.
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    // Only the first screen's root is used, so find searches that screen alone.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11Windows::~X11Windows() {
    if (m_connection) xcb_disconnect(m_connection);
}

uint32_t X11Windows::atom(const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
    // When interning fails the atom is 0.
    const uint32_t result = reply ? reply->atom : 0;
    free(reply);
    return result;
}

QString X11Windows::title(uint32_t window) {
    if (!m_connection) return {};
    xcb_get_property_reply_t *name =
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"),
                                                atom("UTF8_STRING"), 0, 1024),
                               nullptr);
    if (!name) return {};
    const QString text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name)),
                                           xcb_get_property_value_length(name));
    free(name);
    return text;
}

QList<int> X11Windows::iconSides(uint32_t window) {
    QList<int> sides;
    if (!m_connection) return sides;
    xcb_get_property_reply_t *icon =
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, atom("_NET_WM_ICON"),
                                                XCB_ATOM_CARDINAL, 0, 1 << 20),
                               nullptr);
    if (!icon) return sides;
    // Width, height, then width × height ARGB pixels, for each size.
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(icon));
    // The reply length is in bytes; dividing by 4 gives the number of 32-bit values.
    const int length = xcb_get_property_value_length(icon) / 4;
    for (int at = 0; at + 2 <= length;) {
        const int width = int(data[at]), height = int(data[at + 1]);
        const int pixels = width * height;
        // Stops at a zero or negative size, or at one running past the data: with 10 values and a
        // 4 × 4 entry needing 18, the loop ends without listing it.
        if (pixels <= 0 || at + 2 + pixels > length) break;
        bool seen = false;
        for (int i = 0; i < pixels && !seen; ++i)
            seen = (data[at + 2 + i] >> 24) != 0;
        // Only square icons are listed, each by its side.
        if (seen && width == height) sides << width;
        at += 2 + pixels;
    }
    free(icon);
    return sides;
}

uint32_t X11Windows::find(const QString &title) {
    if (!m_connection) return 0;
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree) return 0;
    uint32_t found = 0;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    // Only direct children of the root are checked, and the search stops at the first mapped one
    // whose title matches.
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t *attrs = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
        const bool mapped = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attrs);
        if (mapped && this->title(children[i]) == title) found = children[i];
    }
    free(tree);
    return found;
}

void X11Windows::requestClose(uint32_t window) {
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    // A WM_PROTOCOLS message whose first datum is WM_DELETE_WINDOW, sent with no event mask so it
    // goes to the client that created the window, which then decides how to close.
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    // Flushing makes the message leave before the call returns.
    xcb_flush(m_connection);
}
