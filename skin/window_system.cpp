#include "skin/window_system.h"

#include <QGuiApplication>

#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void SendWindowSystemRequests() {
#if defined(ZELVIC_HAVE_XCB) && QT_CONFIG(xcb)
    // Under the GLib event loop, the X11 platform writes its buffer only
    // after it has read an event from the server, so requests made in a
    // timer wait for the next input.
    if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
#endif
}
