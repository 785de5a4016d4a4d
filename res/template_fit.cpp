#include "res/template_fit.h"

#include <algorithm>

namespace {

// What a control keeps from the edge of the group box around it.
constexpr int kGroupMargin = 2;

bool SameRow(const DlgControl& a, const DlgControl& b) { return a.y < b.y + b.cy && b.y < a.y + a.cy; }

bool Holds(const DlgControl& group, const DlgControl& c) {
    return group.kind == ControlKind::GroupBox && group.x <= c.x && group.x + group.cx >= c.x + c.cx &&
           group.y <= c.y && group.y + group.cy >= c.y + c.cy;
}

// The free room right of a control: up to the next control of its row,
// its group box's edge or the page's right edge.
int Room(const std::vector<DlgControl>& controls, const DlgControl& c) {
    const int edge = c.x + c.cx;
    int page = edge;
    for (const DlgControl& k : controls) page = std::max(page, k.x + k.cx);
    int room = page - edge;
    for (const DlgControl& k : controls) {
        if (&k == &c || !SameRow(k, c)) continue;
        if (Holds(k, c)) room = std::min(room, k.x + k.cx - kGroupMargin - edge);
        else if (k.x >= edge) room = std::min(room, k.x - edge);
    }
    return std::max(0, room);
}

}  // namespace

std::vector<DlgControl> WidenedControls(std::span<const DlgControl> controls, std::span<const LeastWidth> least) {
    std::vector<DlgControl> out(controls.begin(), controls.end());
    // The short control whose right edge lies furthest left first: the
    // column opened for it may widen the others of its column enough.
    for (;;) {
        DlgControl* shortest = nullptr;
        int missing = 0;
        for (const LeastWidth& want : least) {
            if (want.index >= out.size()) continue;
            DlgControl& c = out[want.index];
            if (c.cx < want.cx && (!shortest || c.x + c.cx < shortest->x + shortest->cx)) {
                shortest = &c;
                missing = want.cx - c.cx;
            }
        }
        if (!shortest) return out;
        const int taken = std::min(missing, Room(out, *shortest));
        shortest->cx += taken;
        missing -= taken;
        if (missing == 0) continue;
        const int edge = shortest->x + shortest->cx;
        for (DlgControl& c : out) {
            if (c.x >= edge) c.x += missing;
            else if (c.x + c.cx >= edge) c.cx += missing;
        }
    }
}
