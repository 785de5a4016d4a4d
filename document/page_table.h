// The page table: for each tab its template, label, page and stale flag,
// and the remembered list rows.
#pragma once

#include <cstdint>

class CPageView;

enum PageIndex : int {
    PAGE_HOME = 0,
    PAGE_DOS = 1,
    PAGE_PE = 2,
    PAGE_SECTIONS = 3,
    PAGE_IMPORTS = 4,
    PAGE_EXPORTS = 5,
    PAGE_COUNT = 6,
};

struct PageSlot {
    int32_t tabIndex;
    uint32_t templateId;
    const char16_t* caption;
    CPageView* page;  // null until the page is made; lives until the end
    int32_t stale;    // nonzero: rebuild before the page is next seen
};

extern PageSlot g_pages[PAGE_COUNT];
extern int32_t g_lastDllRow;
extern int32_t g_lastSectionRow;

// The initial table: no pages, nothing stale, rows -1.
void ResetPageTable();
void SetAllStale(int32_t stale);
