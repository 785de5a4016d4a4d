// The PE header page: the signature, the file header and the optional
// header in 21 fields, and the non-empty data directory entries in a list.
#pragma once

#include <map>

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

// The field ids in page order (there is no 1054).
constexpr int kPeFieldIds[] = {
    IDC_PE_SIGNATURE,         IDC_PE_MACHINE,        IDC_PE_SECTION_COUNT,    IDC_PE_OPTIONAL_SIZE,
    IDC_PE_CHARACTERISTICS,   IDC_PE_IMAGE_VERSION,  IDC_PE_OS_VERSION,       IDC_PE_LINKER_VERSION,
    IDC_PE_SUBSYSTEM_VERSION, IDC_PE_SUBSYSTEM,      IDC_PE_SIZE_OF_CODE,     IDC_PE_INITIALIZED,
    IDC_PE_UNINITIALIZED,     IDC_PE_ENTRY_POINT,    IDC_PE_BASE_OF_CODE,     IDC_PE_BASE_OF_DATA,
    IDC_PE_IMAGE_BASE,        IDC_PE_SECTION_ALIGNMENT, IDC_PE_FILE_ALIGNMENT, IDC_PE_SIZE_OF_IMAGE,
    IDC_PE_SIZE_OF_HEADERS,
};

struct PeHeaderContent {
    std::map<int, CString> texts;  // one per id of kPeFieldIds
    CRows directory;               // [name, "0x%x" address, "0x%x" size]
};

// What the page shows for an NT header copy: a function of its bytes only.
PeHeaderContent PeHeaderContentOf(const CNtHeaders& headers);

void FillPeHeaderPage(CDocument& document, CPageView& page);
