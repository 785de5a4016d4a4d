#include "skin/window_system.h"

#include <cstdlib>
#include <string>

#include <QGuiApplication>

#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name, bool onlyIfExists) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t value = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(atom);
    return value;
}

// The name the window manager gives itself (_NET_WM_NAME of its check
// window), empty when none runs.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK", true);
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME", true);
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING", true);
    if (check == XCB_ATOM_NONE || name == XCB_ATOM_NONE) return {};
    xcb_get_property_reply_t* window =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::string text;
    if (window && xcb_get_property_value_length(window) == 4) {
        const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(window));
        xcb_get_property_reply_t* value =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, wm, name, utf8, 0, 64), nullptr);
        if (value)
            text.assign(static_cast<const char*>(xcb_get_property_value(value)),
                        static_cast<size_t>(xcb_get_property_value_length(value)));
        free(value);
    }
    free(window);
    return text;
}

// Whether a client owns the compositing manager's selection of the
// default screen.
bool CompositorRuns(xcb_connection_t* connection) {
    int screen = 0;
    // The default screen is the one the display name gave Qt.
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string name(display);
        const auto dot = name.rfind('.');
        const auto colon = name.rfind(':');
        if (dot != std::string::npos && colon != std::string::npos && dot > colon)
            screen = std::atoi(name.c_str() + dot + 1);
    }
    const xcb_atom_t name = Atom(connection, "_NET_WM_CM_S" + std::to_string(screen), true);
    if (name == XCB_ATOM_NONE) return false;  // never interned: nobody ever owned it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, name), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return owned;
}
#endif

}  // namespace

void SendWindowSystemRequests() {
#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
    // Under the GLib event loop, the X11 platform writes its buffer only
    // after it has read an event from the server, so requests made in a
    // timer wait for the next input.
    if (xcb_connection_t* connection = X11Connection()) xcb_flush(connection);
#endif
}

bool WindowSystemShowsOpacity() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return false;
#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
    if (platform == QLatin1String("xcb")) {
        xcb_connection_t* connection = X11Connection();
        if (!connection || !CompositorRuns(connection)) return false;
        // Weston's X window manager holds the selection for its
        // compositor, which draws X windows without their opacity.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        return WindowManagerName(connection, root) != "Weston WM";
    }
#endif
    return true;
}
