// A dialog template of res/ as the system's in-memory extended template,
// for CreateDialogIndirectParamW and DialogBoxIndirectParamW: the same
// controls, ids, texts and dialog-unit rectangles, in the dialog font.
#pragma once

#include <windows.h>

#include <vector>

#include "res/templates.h"

// The template's words, aligned as the system reads them. Link controls
// get their text as a link; lists are virtual (their rows are asked for as
// they are shown).
// style and exStyle are added to the dialog's own.
std::vector<WORD> BuildDialogTemplate(const DlgTemplate& dialog, DWORD style = 0, DWORD exStyle = 0);

// The window class and styles of a control kind, as the template gets them.
struct ControlClass {
    const wchar_t* name;  // null: the predefined class below
    WORD atom;            // 0x80 button, 0x81 edit, 0x82 static
    DWORD style;
    DWORD exStyle;
};
ControlClass ClassOf(const DlgControl& control);
DWORD DialogStyle(const DlgTemplate& dialog);
