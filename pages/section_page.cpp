#include "pages/section_page.h"

void FillSectionList(CDocument&, CPageView&) {}
void ShowSectionDetail(CDocument&, int) {}
