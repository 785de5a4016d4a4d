#include "pages/pe_page.h"

void FillPeHeaderPage(CDocument&, CPageView&) {}
