// What the frame asks of the window system beyond Qt's own calls.
#pragma once

// Sends the requests the application has queued for the window system
// (on X11, the client's output buffer) now, instead of when the event
// loop next flushes them; elsewhere it does nothing.
void SendWindowSystemRequests();

// Whether a window's opacity reaches the screen: on X11 only while a
// compositing manager runs (it owns the screen's _NET_WM_CM_S selection);
// never on Wayland, whose Qt platform cannot set it. Platforms that draw
// nowhere (offscreen) keep it, so the fade can still be followed there.
bool WindowSystemShowsOpacity();
