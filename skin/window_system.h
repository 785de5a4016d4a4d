// What the frame asks of the window system beyond Qt's own calls.
#pragma once

// Sends the requests the application has queued for the window system
// (on X11, the client's output buffer) now, instead of when the event
// loop next flushes them; elsewhere it does nothing.
void SendWindowSystemRequests();
