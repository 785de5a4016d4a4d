#pragma once

#include "document/document.h"

void FillSectionList(CDocument& document, CPageView& page);
void ShowSectionDetail(CDocument& document, int index);
