#include "pages/export_page.h"

void FillExportPage(CDocument&, CPageView&) {}
