#include "pages/import_page.h"

void FillImportDllList(CDocument&, CPageView&) {}
void ShowImportFunctions(CDocument&, int) {}
