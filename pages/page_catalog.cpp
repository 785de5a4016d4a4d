/*
 * Ties each tab to its dialog template, fill function and lists and, for sections and imports, to
 * the master list whose selected row drives other controls. The tables build on one another:
 * column arrays feed list specs, and catalog entries refer to those. All of it is constant data,
 * and a static_assert stops the build when an entry is missing or out of tab order.
 */
#include "pages/page_catalog.h"

#include <array>

#include "pages/dos_page.h"
#include "pages/export_page.h"
#include "pages/home_page.h"
#include "pages/import_page.h"
#include "pages/pe_page.h"
#include "pages/section_page.h"

namespace {

constexpr ListColumn kDosColumns[] = {{u"说明", 120}, {u"值", 170}};
constexpr ListColumn kDirectoryColumns[] = {{u"说明", 65}, {u"地址", 55}, {u"大小", 55}};
constexpr ListColumn kSectionColumns[] = {{u"索引", 40}, {u"节名", 75}};
constexpr ListColumn kDllColumns[] = {{u"索引", 45}, {u"DLL名称", -47}};
// Shared by the import page's function list and the export list, so a change here alters both; the
// rows behind each need three cells in this order.
constexpr ListColumn kFunctionColumns[] = {{u"索引", 45}, {u"序号", 45}, {u"函数名", -95}};

constexpr ListSpec kDosLists[] = {{IDC_DOS_LIST, kDosColumns, kPageExtent, kPageExtent}};
constexpr ListSpec kPeLists[] = {{IDC_PE_DIRECTORY_LIST, kDirectoryColumns}};
constexpr ListSpec kSectionLists[] = {{IDC_SECTION_LIST, kSectionColumns, 120, kPageExtent}};
constexpr ListSpec kImportLists[] = {{IDC_IMPORT_DLL_LIST, kDllColumns}, {IDC_IMPORT_FUNCTION_LIST, kFunctionColumns}};
constexpr ListSpec kExportLists[] = {{IDC_EXPORT_LIST, kFunctionColumns}};

constexpr int kSectionDetails[] = {
    IDC_SECTION_NAME,        IDC_SECTION_VIRTUAL_SIZE, IDC_SECTION_VIRTUAL_ADDRESS,  IDC_SECTION_RAW_SIZE,
    IDC_SECTION_RAW_POINTER, IDC_SECTION_RELOCATIONS,  IDC_SECTION_LINENUMBERS,      IDC_SECTION_LINENUMBER_COUNT,
    IDC_SECTION_RELOCATION_COUNT, IDC_SECTION_CHARACTERISTICS,
};
// The controls ShowImportFunctions rewrites for a selected DLL. The function list is one of them
// although it is a list itself; the DLL count is not, as it belongs to the whole table.
constexpr int kImportDetails[] = {IDC_IMPORT_FORWARDER, IDC_IMPORT_MODULE, IDC_IMPORT_FUNCTION_LIST};

constexpr std::array<PageInfo, PAGE_COUNT> kCatalog = {{
    {PAGE_HOME, "home", u"主页", IDD_HOME_PAGE, FillHomePage, {}},
    {PAGE_DOS, "dos", u"DOS头部", IDD_DOS_PAGE, FillDosHeaderPage, kDosLists},
    {PAGE_PE, "pe", u"PE头部", IDD_PE_PAGE, FillPeHeaderPage, kPeLists},
    {PAGE_SECTIONS, "sections", u"节表", IDD_SECTION_PAGE, FillSectionList, kSectionLists, IDC_SECTION_LIST,
     ShowSectionDetail, kSectionDetails},
    {PAGE_IMPORTS, "imports", u"导入表", IDD_IMPORT_PAGE, FillImportDllList, kImportLists, IDC_IMPORT_DLL_LIST,
     ShowImportFunctions, kImportDetails},
    {PAGE_EXPORTS, "exports", u"导出表", IDD_EXPORT_PAGE, FillExportPage, kExportLists},
}};

// Every tab has its entry, in tab order: an entry left out leaves a zero
// one behind. (Its operations are checked by the catalog's test: pointer
// checks are no constant expressions under the sanitizers.)
constexpr bool InTabOrder() {
    // A zero entry in slot 0 would still have the matching index 0, so only the templateId test
    // catches it there; in later slots the index test already fails.
    for (size_t i = 0; i < kCatalog.size(); ++i)
        if (kCatalog[i].index != static_cast<int>(i) || kCatalog[i].templateId == 0) return false;
    return true;
}
static_assert(InTabOrder(), "every tab needs its catalog entry");

}  // namespace

PageCatalogView PageCatalog() { return kCatalog; }
