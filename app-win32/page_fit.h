// How wide, in dialog units, a page's controls must be to show their
// values (pages/whole_values.h) and labels whole in the font and dpi of a
// page that is already made: every page has the same font.
#pragma once

#include <windows.h>

#include <vector>

#include "res/template_fit.h"

std::vector<LeastWidth> LeastWidths(HWND madePage, unsigned templateId);
