// A template's controls widened where a font needs more room than the
// template gives, so that each shows what it must show whole.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "res/templates.h"

// The width in dialog units the control at an index of the template needs.
struct LeastWidth {
    size_t index;
    int cx;
};

// The controls with each named control at least its width. A control
// first takes the free room to its right, up to the next control of its
// row or the edge of its group box; what is still missing opens a column
// at its right edge: what lies right of the edge moves along, and what
// reaches it from the left (its column's neighbours, the group box around
// it) grows with it. So no two controls come to overlap, group boxes keep
// what they hold, and rows and columns stay aligned.
std::vector<DlgControl> WidenedControls(std::span<const DlgControl> controls, std::span<const LeastWidth> least);
