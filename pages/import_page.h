#pragma once

#include "document/document.h"

void FillImportDllList(CDocument& document, CPageView& page);
void ShowImportFunctions(CDocument& document, int index);
