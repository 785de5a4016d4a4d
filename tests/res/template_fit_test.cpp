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

// A group box (0..100) holding a column of two fields, A (40..80) with
// room to its right and B (40..98) with none, and a label left of them; a
// field right of the group. The indexes of the template's order.
constexpr size_t kGroupAt = 0, kLeftAt = 1, kAAt = 2, kBAt = 3, kRightAt = 4;
const std::array<DlgControl, 5> kPage = {{
    {ControlKind::GroupBox, kGroup, u"", kStyleNone, 0, 0, 100, 60},
    Field(kLeft, 4, 10, 30),
    Field(kA, 40, 10, 40),
    Field(kB, 40, 30, 58),
    Field(kRight, 110, 10, 40),
}};

struct Case {
    const char* name;
    std::vector<LeastWidth> least;
    Rect a, b, group, right, left;
};

TEST(WidenedControls, TakesTheRoomToTheRightThenOpensAColumnAtTheEdge) {
    const Case cases[] = {
        {"nothing short", {{kAAt, 40}, {kBAt, 10}}, {40, 40}, {40, 58}, {0, 100}, {110, 40}, {4, 30}},
        // A has 18 free units before the group's edge and its margin.
        {"room to the right", {{kAAt, 50}}, {40, 50}, {40, 58}, {0, 100}, {110, 40}, {4, 30}},
        // B has none: a column of 6 opens at 98, the group grows and the
        // field right of it moves; A ends left of the column.
        {"no room", {{kBAt, 64}}, {40, 40}, {40, 64}, {0, 106}, {116, 40}, {4, 30}},
        // A takes its 18, then a column of 12 opens at 98: B reaches it
        // and grows by as much.
        {"room, then a column", {{kAAt, 70}}, {40, 70}, {40, 70}, {0, 112}, {122, 40}, {4, 30}},
        // The label fills the gap up to A, then the column at 40 moves A,
        // B and the field right of the group; the group grows.
        {"a label", {{kLeftAt, 40}}, {44, 40}, {44, 58}, {0, 104}, {114, 40}, {4, 40}},
        {"an index past the end", {{99, 500}}, {40, 40}, {40, 58}, {0, 100}, {110, 40}, {4, 30}},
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

// On the PE header page with every field and label made wider, nothing that
// lay apart comes to overlap, and what a group box held it still holds.
TEST(WidenedControls, ThePeHeaderPageKeepsItsShape) {
    const DlgTemplate* page = FindTemplate(IDD_PE_PAGE);
    ASSERT_NE(page, nullptr);
    std::vector<LeastWidth> least;
    for (size_t i = 0; i < page->controls.size(); ++i) {
        const DlgControl& c = page->controls[i];
        if (c.kind == ControlKind::Edit && c.id != IDC_PE_CHARACTERISTICS) least.push_back({i, 60});
        if (c.kind == ControlKind::Static) least.push_back({i, c.cx + 9});
    }
    const std::vector<DlgControl> out = WidenedControls(page->controls, least);
    ASSERT_EQ(out.size(), page->controls.size());
    for (const LeastWidth& want : least) EXPECT_GE(out[want.index].cx, want.cx) << want.index;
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
