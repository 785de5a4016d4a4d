// A CWnd over a real window of the system, named by its handle (an HWND,
// passed as an integer so no system type shows here), for the Windows
// front end to hand to ks_ShowClientOnly. Windows only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/cwnd.h"

std::unique_ptr<CWnd> AttachNativeWindow(intptr_t handle);
