#pragma once

#include "document/document.h"

void FillHomePage(CDocument& document, CPageView& page);
