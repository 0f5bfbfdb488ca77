// The X server's side of the tests that run the tracker under a window manager on a
// virtual X server: waiting until the window manager has taken over the screen, and
// where a window manager has framed a window. Plain xcb calls, on a connection of
// their own, so that they can run before the tests' application starts.
#pragma once

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace viewring {

// A reply of the X server, freed when it goes.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> xreply(T* reply) {
    return {reply, &std::free};
}

// A connection to an X display, closed when it goes.
class XConnection {
public:
    explicit XConnection(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {}
    ~XConnection() { xcb_disconnect(c_); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool ok() const { return !xcb_connection_has_error(c_); }
    xcb_connection_t* get() const { return c_; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

    xcb_atom_t atom(const char* name) const {
        auto reply = xreply(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, uint16_t(std::char_traits<char>::length(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The window that a window-valued property of a window names; none when it is unset.
    xcb_window_t windowproperty(xcb_window_t w, xcb_atom_t property) const {
        auto reply = xreply(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return xcb_window_t(XCB_WINDOW_NONE);
        return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // Asks for the property changes of a window as events.
    void watchproperties(xcb_window_t w) const {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }

    // Waits for the next event, at most until the deadline: false when none came.
    bool waitevent(std::chrono::steady_clock::time_point deadline) const {
        if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) {
            std::free(e);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) std::free(e);
        return true;
    }

private:
    xcb_connection_t* c_;
};

// Waits until a window manager runs on the display: the root window's
// _NET_SUPPORTING_WM_CHECK names a window that carries the same property naming itself,
// which a manager sets once it has taken over the screen. Each change of those
// properties is waited for as an event, not by time. False when no manager is ready
// within `patience`, or the display cannot be reached.
inline bool waitforwindowmanager(const std::string& display, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    XConnection x(display);
    if (!x.ok()) return false;
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    x.watchproperties(x.root());
    for (;;) {
        const xcb_window_t named = x.windowproperty(x.root(), check);
        if (named != XCB_WINDOW_NONE) {
            x.watchproperties(named);  // its own property may come after the root's
            if (x.windowproperty(named, check) == named) return true;
        }
        if (!x.waitevent(deadline) || !x.ok()) return false;
    }
}

// The top-left corner, in root coordinates, of the outermost window that holds the
// given one (the window manager's frame of a top-level window, or the window itself
// when it is not framed); nothing when the window is gone.
inline std::optional<std::pair<int, int>> frameposition(const std::string& display, xcb_window_t w) {
    XConnection x(display);
    if (!x.ok()) return std::nullopt;
    for (;;) {
        auto tree = xreply(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), w), nullptr));
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        w = tree->parent;
    }
    auto geometry = xreply(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), w), nullptr));
    if (!geometry) return std::nullopt;
    return std::pair{int(geometry->x), int(geometry->y)};
}

}  // namespace viewring
