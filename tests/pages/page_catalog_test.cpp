/*
 * Checks the page catalog against the dialog templates. For each entry the test looks up the
 * template the entry points to, then searches it for the ids of its lists and detail controls; a
 * null result from FindControl is what turns a wrong id into a failure. Names are gathered in a
 * set on the way, which exposes duplicates and gives the final count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pages/page_catalog.h"
#include "res/templates.h"

namespace {

const DlgControl* FindControl(const DlgTemplate& t, int id) {
    for (const DlgControl& c : t.controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Every list, detail control and template a catalog entry names exists,
// with the kind the window will treat it as.
TEST(PageCatalog, EveryPageNamesControlsItsTemplateHas) {
    std::set<std::string> names;
    for (const PageInfo& info : PageCatalog()) {
        SCOPED_TRACE(info.name);
        ASSERT_NE(info.name, nullptr);
        ASSERT_NE(info.caption, nullptr);
        EXPECT_NE(info.fill, nullptr);
        // A detail list and a detail function come together or not at all, and the next check
        // limits them to the sections and imports pages.
        EXPECT_EQ(info.detailListId != 0, info.showDetail != nullptr);
        EXPECT_EQ(info.showDetail != nullptr, info.index == PAGE_SECTIONS || info.index == PAGE_IMPORTS);
        EXPECT_TRUE(names.insert(info.name).second);
        const DlgTemplate* t = FindTemplate(info.templateId);
        ASSERT_NE(t, nullptr);
        for (const ListSpec& list : info.lists) {
            const DlgControl* c = FindControl(*t, list.id);
            ASSERT_NE(c, nullptr) << list.id;
            EXPECT_EQ(c->kind, ControlKind::ListView) << list.id;
            EXPECT_FALSE(list.columns.empty()) << list.id;
        }
        if (info.detailListId) {
            // The detail list must be one of the entry's own lists, so the loop above has already
            // checked its kind and columns.
            EXPECT_TRUE(std::any_of(info.lists.begin(), info.lists.end(),
                                    [&](const ListSpec& l) { return l.id == info.detailListId; }));
            for (int id : info.detailIds) EXPECT_NE(FindControl(*t, id), nullptr) << id;
        }
    }
    EXPECT_EQ(names.size(), size_t(PAGE_COUNT));
}

}  // namespace
