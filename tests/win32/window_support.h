// What the tests of the native window share: a main dialog made for real
// (on the display Wine draws to), its messages pumped as the program's
// loop does, and its controls read back through the system.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app-win32/zelvic_dlg.h"
#include "pages/recorded_page.h"

// The common controls the window uses, registered once.
void InitControls();

// Handles the waiting messages of the thread through the dialog's loop
// steps, for about milliseconds.
void Pump(CZelvicDlg& dialog, DWORD milliseconds);
// Pumps until done() holds or timeout milliseconds pass; done()'s last answer.
bool PumpUntil(CZelvicDlg& dialog, const std::function<bool()>& done, DWORD timeout = 5000);

// The name Wine gives a file of this system (its Z: drive).
CString WinePath(const std::string& unixPath);

// A control as the dumper records it: a list's rows, a button's enabled
// state, any other control's text.
CRecordedPage::Value ReadControl(HWND control);
CRows ReadList(HWND list);
