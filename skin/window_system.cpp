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
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(selection.size()), selection.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t name = atom->atom;
    free(atom);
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
        return connection && CompositorRuns(connection);
    }
#endif
    return true;
}
