#pragma once

#include "document/document.h"

void FillPeHeaderPage(CDocument& document, CPageView& page);
