/*
 * Gives the import page one fixed sample text and collects the PE page's controls that have a hex
 * digit count; any other template, or a PE template not found, yields an empty list.
 */
#include "pages/whole_values.h"

#include "pages/pe_page.h"
#include "res/templates.h"

namespace {
// A DLL name of 24 characters.
constexpr char16_t kLongDllName[] = u"msvcp140_codecvt_ids.dll";
}  // namespace

std::vector<WholeValue> WholeValues(unsigned templateId) {
    std::vector<WholeValue> values;
    if (templateId == IDD_IMPORT_PAGE) values.push_back({IDC_IMPORT_DLL_LIST, 0, kLongDllName});
    if (templateId == IDD_PE_PAGE)
        if (const DlgTemplate* page = FindTemplate(templateId))
            for (const DlgControl& c : page->controls)
                if (const int digits = PeHexDigits(c.id); digits > 0) values.push_back({c.id, digits, nullptr});
    return values;
}
