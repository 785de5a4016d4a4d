/*
 * Holds a page table and two remembered rows as globals, with a constant copy of the table's
 * starting state to restore them from.
 */
#include "document/page_table.h"

namespace {
constexpr PageSlot kInitialPages[PAGE_COUNT] = {
    {PAGE_HOME, 143, u"主页", nullptr, 0},
    {PAGE_DOS, 144, u"DOS头部", nullptr, 0},
    {PAGE_PE, 160, u"PE头部", nullptr, 0},
    {PAGE_SECTIONS, 163, u"节表", nullptr, 0},
    {PAGE_IMPORTS, 162, u"导入表", nullptr, 0},
    {PAGE_EXPORTS, 161, u"导出表", nullptr, 0},
};
}  // namespace

PageSlot g_pages[PAGE_COUNT] = {
    kInitialPages[0], kInitialPages[1], kInitialPages[2], kInitialPages[3], kInitialPages[4], kInitialPages[5],
};
int32_t g_lastDllRow = -1;
int32_t g_lastSectionRow = -1;

// Entries are copied whole, so page pointers return to null without the pages being destroyed, and
// stale flags to 0.
void ResetPageTable() {
    for (int i = 0; i < PAGE_COUNT; ++i) g_pages[i] = kInitialPages[i];
    g_lastDllRow = -1;
    g_lastSectionRow = -1;
}

void SetAllStale(int32_t stale) {
    for (PageSlot& slot : g_pages) slot.stale = stale;
}
