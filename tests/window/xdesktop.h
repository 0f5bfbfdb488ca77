// The X server's side of the tests that run the tracker under a window manager on a
// virtual X server: waiting until the window manager has taken over the screen, for a
// window to show, and where a window manager has framed a window. Plain xcb calls, on
// a connection of their own, so that they can run before the tests' application starts.
#pragma once

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Asks for the changes of a window's children (made, mapped, moved, reparented,
    // unmapped, dropped) and of its own properties as events.
    void watchchildren(xcb_window_t w) const {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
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
inline std::optional<std::pair<int, int>> frameposition(const XConnection& x, xcb_window_t w) {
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

// A viewable window (mapped, and all that hold it mapped) whose title, _NET_WM_NAME or
// WM_NAME, begins with `title`; none when there is none. The tree of windows is looked
// through a level at a time, the requests of a level sent together. Other programs
// make and drop windows all the while (the window manager its frames and pop-ups, a
// starting program its helper windows), so a window gone between the listing and the
// look at it, whose reply is then an error, is passed over.
inline xcb_window_t findwindow(const XConnection& x, std::string_view title) {
    xcb_connection_t* c = x.get();
    const xcb_atom_t names[] = {x.atom("_NET_WM_NAME"), XCB_ATOM_WM_NAME};
    const uint32_t words = uint32_t(title.size() + 3) / 4;  // enough of a title to compare
    std::vector<xcb_window_t> level{x.root()};
    while (!level.empty()) {
        std::vector<xcb_query_tree_cookie_t> trees;
        for (xcb_window_t w : level) trees.push_back(xcb_query_tree(c, w));
        std::vector<xcb_window_t> children;
        for (xcb_query_tree_cookie_t cookie : trees) {
            auto tree = xreply(xcb_query_tree_reply(c, cookie, nullptr));
            if (!tree) continue;
            const xcb_window_t* first = xcb_query_tree_children(tree.get());
            children.insert(children.end(), first, first + xcb_query_tree_children_length(tree.get()));
        }
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        for (xcb_window_t w : children) attributes.push_back(xcb_get_window_attributes(c, w));
        level.clear();
        for (size_t i = 0; i < children.size(); ++i) {
            auto a = xreply(xcb_get_window_attributes_reply(c, attributes[i], nullptr));
            // A window that is not viewable holds none that is.
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) level.push_back(children[i]);
        }
        std::vector<xcb_get_property_cookie_t> titles;
        for (xcb_window_t w : level)
            for (xcb_atom_t name : names)
                titles.push_back(xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, words));
        xcb_window_t found = XCB_WINDOW_NONE;
        for (size_t i = 0; i < titles.size(); ++i) {
            auto p = xreply(xcb_get_property_reply(c, titles[i], nullptr));
            if (found == XCB_WINDOW_NONE && p && p->format == 8 &&
                size_t(xcb_get_property_value_length(p.get())) >= title.size() &&
                std::memcmp(xcb_get_property_value(p.get()), title.data(), title.size()) == 0)
                found = level[i / std::size(names)];
        }
        if (found != XCB_WINDOW_NONE) return found;
    }
    return XCB_WINDOW_NONE;
}

// Waits until `ready(x)` holds on the display, at most for `patience`: asks again after
// each change the root window reports (a top-level window or frame made, mapped,
// moved, reparented, unmapped or dropped; a root property changed, such as the window
// manager's _NET_CLIENT_LIST), not after a time. False when it does not hold in time,
// or the display cannot be reached.
template <typename Ready>
bool waituntil(const std::string& display, std::chrono::milliseconds patience, Ready&& ready) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    XConnection x(display);
    if (!x.ok()) return false;
    x.watchchildren(x.root());  // before the first look, so that no change falls between
    for (;;) {
        if (ready(std::as_const(x))) return true;
        if (!x.waitevent(deadline) || !x.ok()) return false;
    }
}

// The first viewable window whose title begins with `title` once one shows (see
// findwindow), waited for as waituntil waits; none when none shows within `patience`.
inline xcb_window_t waitforwindow(const std::string& display, std::string_view title,
                                  std::chrono::milliseconds patience) {
    xcb_window_t found = XCB_WINDOW_NONE;
    waituntil(display, patience, [&](const XConnection& x) {
        found = findwindow(x, title);
        return found != XCB_WINDOW_NONE;
    });
    return found;
}

}  // namespace viewring
