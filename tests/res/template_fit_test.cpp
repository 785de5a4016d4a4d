// Controls widened for a font by opening a column at their right edge.
#include <gtest/gtest.h>

#include <array>

#include "res/template_fit.h"

namespace {

constexpr int kA = 1, kB = 2, kC = 3, kGroup = 4, kRight = 5, kLeft = 6;

DlgControl Field(int id, int x, int y, int cx) { return {ControlKind::Edit, id, u"", kStyleNone, x, y, cx, 12}; }

struct Rect {
    int x, cx;
};

Rect Of(const std::vector<DlgControl>& controls, int id) {
    for (const DlgControl& c : controls)
        if (c.id == id) return {c.x, c.cx};
    return {-1, -1};
}

bool Overlap(const DlgControl& a, const DlgControl& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
bool Inside(const DlgControl& inner, const DlgControl& outer) {
    return inner.x >= outer.x && inner.x + inner.cx <= outer.x + outer.cx && inner.y >= outer.y &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// A group box (0..100) holding a column of two fields (A: 40..80, B:
// 40..90) and a label left of them; a field right of the group.
const std::array<DlgControl, 5> kPage = {{
    {ControlKind::GroupBox, kGroup, u"", kStyleNone, 0, 0, 100, 60},
    Field(kLeft, 4, 10, 30),
    Field(kA, 40, 10, 40),
    Field(kB, 40, 30, 50),
    Field(kRight, 110, 10, 40),
}};

struct Case {
    const char* name;
    std::vector<LeastWidth> least;
    Rect a, b, group, right, left;
};

TEST(WidenedControls, OpensAColumnAtTheShortControlsEdge) {
    const Case cases[] = {
        {"nothing short", {{kA, 40}, {kB, 10}}, {40, 40}, {40, 50}, {0, 100}, {110, 40}, {4, 30}},
        // A grows by 5 at 80: B and the group reach 80 and grow with it;
        // the field right of the group moves.
        {"one short field", {{kA, 45}}, {40, 45}, {40, 55}, {0, 105}, {115, 40}, {4, 30}},
        // A's column (8 at 80) widens B to 58: B needs 2 more at 98.
        {"a column of short fields", {{kA, 48}, {kB, 60}}, {40, 48}, {40, 60}, {0, 110}, {120, 40}, {4, 30}},
        // B alone (10 at 90): A ends left of the column and keeps its width.
        {"the wider field only", {{kB, 60}}, {40, 40}, {40, 60}, {0, 110}, {120, 40}, {4, 30}},
        {"an id the page lacks", {{99, 500}}, {40, 40}, {40, 50}, {0, 100}, {110, 40}, {4, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DlgControl> out = WidenedControls(kPage, c.least);
        for (const auto& [id, want] : {std::pair{kA, c.a}, {kB, c.b}, {kGroup, c.group}, {kRight, c.right}, {kLeft, c.left}}) {
            EXPECT_EQ(Of(out, id).x, want.x) << id;
            EXPECT_EQ(Of(out, id).cx, want.cx) << id;
        }
    }
}

// On the PE header page with every number field made wide, nothing that
// lay apart comes to overlap, and what a group box held it still holds.
TEST(WidenedControls, ThePeHeaderPageKeepsItsShape) {
    const DlgTemplate* page = FindTemplate(IDD_PE_PAGE);
    ASSERT_NE(page, nullptr);
    std::vector<LeastWidth> least;
    for (const DlgControl& c : page->controls)
        if (c.kind == ControlKind::Edit && c.id != IDC_PE_CHARACTERISTICS) least.push_back({c.id, 60});
    const std::vector<DlgControl> out = WidenedControls(page->controls, least);
    ASSERT_EQ(out.size(), page->controls.size());
    for (const LeastWidth& want : least)
        for (const DlgControl& c : out)
            if (c.id == want.id) {
                EXPECT_GE(c.cx, want.cx) << c.id;
            }
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = 0; j < out.size(); ++j) {
            if (i == j) continue;
            const DlgControl& a = page->controls[i];
            const DlgControl& b = page->controls[j];
            if (i < j && !Overlap(a, b)) {
                EXPECT_FALSE(Overlap(out[i], out[j])) << i << " and " << j;
            }
            if (b.kind == ControlKind::GroupBox && Inside(a, b)) {
                EXPECT_TRUE(Inside(out[i], out[j])) << i << " in " << j;
            }
        }
}

}  // namespace
