// The DOS header page: 19 label/value rows of the 64-byte header copy.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

CRows DosHeaderRows(const uint8_t* dosHeader);
void FillDosHeaderPage(CDocument& document, CPageView& page);
