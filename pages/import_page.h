// The import table page: the imported DLLs, one row per import descriptor
// up to the table's terminator, and for one DLL its functions by name (with
// hint) or by ordinal.
#pragma once

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

void FillImportDllList(CDocument& document, CPageView& page);
// Lists the functions of row index of dlls, the DLL list the page shows;
// accepts only a row the list holds.
void ShowImportFunctions(CDocument& document, CPageView& page, const CRowSource& dlls, int index);
