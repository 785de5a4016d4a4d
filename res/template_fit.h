// A template's controls widened where a font needs more room than the
// template gives, so that each shows what it must show whole.
#pragma once

#include <span>
#include <vector>

#include "res/templates.h"

// The width in dialog units a control needs.
struct LeastWidth {
    int id;
    int cx;
};

// The controls with each named control at least its width. A control is
// widened by opening a column at its right edge: what lies right of the
// edge moves along, and what reaches it from the left (the control, its
// column's neighbours, the group box around it) grows with it, so nothing
// comes to overlap and rows and columns stay aligned.
std::vector<DlgControl> WidenedControls(std::span<const DlgControl> controls, std::span<const LeastWidth> least);
