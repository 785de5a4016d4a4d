#include "pages/home_page.h"

void FillHomePage(CDocument&, CPageView&) {}
