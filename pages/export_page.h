// The export table page: the export directory's counts, version, base and
// internal name, and the exported names with their name-ordinal entries.
#pragma once

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

void FillExportPage(CDocument& document, CPageView& page);
