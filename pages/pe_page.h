// The PE header page: the signature, the file header and the optional
// header in 21 fields, and the non-empty data directory entries in a list.
#pragma once

#include <map>
#include <span>

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

// The field ids in page order (there is no 1054), as the page's table of
// fields lists them.
extern const std::span<const int> kPeFieldIds;

// How many hex digits after "0x" a field shows at most (a PE32+ image base
// can show more); 0 for a field that is no hex number.
int PeHexDigits(int id);

struct PeHeaderContent {
    std::map<int, CString> texts;  // one per id of kPeFieldIds
    CRows directory;               // [name, "0x%x" address, "0x%x" size]
};

// What the page shows for an NT header copy: a function of its bytes only.
PeHeaderContent PeHeaderContentOf(const CNtHeaders& headers);

void FillPeHeaderPage(CDocument& document, CPageView& page);
