// The six pages: their fill operations in tab order, and for the pages
// whose list drives a detail area, that list and the detail operation.
#pragma once

#include <vector>

#include "document/document.h"

struct PageInfo {
    const char* name;  // the dumper's name of the page
    int index;         // tab index
    int detailListId;  // 0: no detail area
    void (*showDetail)(CDocument& document, int row);
    std::vector<int> detailIds;  // the controls the detail operation writes, in dump order
};

const CDocument::FillTable& PageFills();
const std::vector<PageInfo>& PageCatalog();
