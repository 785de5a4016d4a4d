#include "pages/page_catalog.h"

#include "pages/dos_page.h"
#include "pages/export_page.h"
#include "pages/home_page.h"
#include "pages/import_page.h"
#include "pages/pe_page.h"
#include "pages/section_page.h"

const CDocument::FillTable& PageFills() {
    static const CDocument::FillTable kFills = {
        FillHomePage, FillDosHeaderPage, FillPeHeaderPage, FillSectionList, FillImportDllList, FillExportPage,
    };
    return kFills;
}

const std::vector<PageInfo>& PageCatalog() {
    static const std::vector<PageInfo> kCatalog = {
        {"home", PAGE_HOME, 0, nullptr, {}},
        {"dos", PAGE_DOS, 0, nullptr, {}},
        {"pe", PAGE_PE, 0, nullptr, {}},
        {"sections", PAGE_SECTIONS, 1067, ShowSectionDetail,
         {1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077}},
        {"imports", PAGE_IMPORTS, 1069, ShowImportFunctions, {1072, 1073, 1070}},
        {"exports", PAGE_EXPORTS, 0, nullptr, {}},
    };
    return kCatalog;
}
