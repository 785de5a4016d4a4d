// What a click on a link control opens: its target (res/templates.h),
// looked for in the documentation folder of the installed tree.
#pragma once

#include <windows.h>

// Handles a link's NM_CLICK or NM_RETURN; true when header came from a link.
bool OnLinkNotify(HWND owner, unsigned templateId, const NMHDR& header);
