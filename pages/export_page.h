#pragma once

#include "document/document.h"

void FillExportPage(CDocument& document, CPageView& page);
