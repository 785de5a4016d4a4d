// The six tab pages as the document knows them: the description of a page
// (one catalog entry, defined with the pages) and the page table, which
// ties each tab to its page object and its stale flag.
#pragma once

#include <cstdint>
#include <span>

class CDocument;
class CPageView;
class CRowSource;

enum PageIndex : int {
    PAGE_HOME = 0,
    PAGE_DOS = 1,
    PAGE_PE = 2,
    PAGE_SECTIONS = 3,
    PAGE_IMPORTS = 4,
    PAGE_EXPORTS = 5,
    PAGE_COUNT = 6,
};

// Rewrites the page; with no file open it leaves the page empty.
using FillOperation = void (*)(CDocument& document, CPageView& page);
// Shows the details of row of the page's master list, whose rows the
// page's fill made.
using DetailOperation = void (*)(CDocument& document, CPageView& page, const CRowSource& master, int row);

// A list column: its header and its width in pixels; a width of zero or
// less is the list's client width plus that width.
struct ListColumn {
    const char16_t* header;
    int width;
};

// A list as its page sets it up when the page is made: its columns, and
// its size when it does not keep the template's (pixels, at the page's
// top-left corner; kPageExtent: the page's own width or height).
constexpr int kTemplateExtent = 0;
constexpr int kPageExtent = -1;
struct ListSpec {
    int id;
    std::span<const ListColumn> columns;
    int width = kTemplateExtent;
    int height = kTemplateExtent;
};

// Everything about a page that is not its content.
struct PageInfo {
    PageIndex index;          // tab index
    const char* name;         // the dumper's name of the page
    const char16_t* caption;  // tab label
    unsigned templateId;
    FillOperation fill;
    std::span<const ListSpec> lists;
    // The list whose selection shows details, 0 when the page has none;
    // the operation that shows them (the document remembers the row on
    // show), and the controls the operation writes, in the order the
    // dumper prints them.
    int detailListId = 0;
    DetailOperation showDetail = nullptr;
    std::span<const int> detailIds = {};
};

using PageCatalogView = std::span<const PageInfo, PAGE_COUNT>;

struct PageSlot {
    int32_t tabIndex;
    uint32_t templateId;
    const char16_t* caption;
    CPageView* page;  // null until the page is made
    int32_t stale;    // nonzero: rebuild before the page is next seen
};
