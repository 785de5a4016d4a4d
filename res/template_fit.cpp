#include "res/template_fit.h"

std::vector<DlgControl> WidenedControls(std::span<const DlgControl> controls, std::span<const LeastWidth> least) {
    std::vector<DlgControl> out(controls.begin(), controls.end());
    // The short control whose right edge lies furthest left first: the
    // column opened for it may widen the others of its column enough.
    for (;;) {
        DlgControl* shortest = nullptr;
        int missing = 0;
        for (const LeastWidth& want : least)
            for (DlgControl& c : out)
                if (c.id == want.id && c.cx < want.cx && (!shortest || c.x + c.cx < shortest->x + shortest->cx)) {
                    shortest = &c;
                    missing = want.cx - c.cx;
                }
        if (!shortest) return out;
        const int edge = shortest->x + shortest->cx;
        for (DlgControl& c : out) {
            if (c.x >= edge) c.x += missing;
            else if (c.x + c.cx >= edge) c.cx += missing;
        }
    }
}
