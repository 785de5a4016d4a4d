// The section table page: one row per section header, and the fields and
// characteristics of one header.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

// The flag lines of a Characteristics value, each ending in CR LF.
CString SectionCharacteristicsText(uint32_t characteristics);

void FillSectionList(CDocument& document, CPageView& page);
// Shows section index in the page's detail area; all ten texts are empty
// when no file is open or index is out of range.
void ShowSectionDetail(CDocument& document, CPageView& page, const CRowSource& sections, int index);
