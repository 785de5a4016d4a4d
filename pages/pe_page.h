// The PE header page: the signature, the file header and the optional
// header in 21 fields, and the non-empty data directory entries in a list.
#pragma once

#include <map>

#include "document/document.h"

constexpr int IDC_PE_SIGNATURE = 1044;
constexpr int IDC_PE_MACHINE = 1045;
constexpr int IDC_PE_SECTION_COUNT = 1046;
constexpr int IDC_PE_OPTIONAL_SIZE = 1047;
constexpr int IDC_PE_CHARACTERISTICS = 1048;
constexpr int IDC_PE_IMAGE_VERSION = 1049;
constexpr int IDC_PE_OS_VERSION = 1050;
constexpr int IDC_PE_LINKER_VERSION = 1051;
constexpr int IDC_PE_SUBSYSTEM_VERSION = 1052;
constexpr int IDC_PE_SUBSYSTEM = 1053;
constexpr int IDC_PE_SIZE_OF_CODE = 1055;
constexpr int IDC_PE_INITIALIZED = 1056;
constexpr int IDC_PE_UNINITIALIZED = 1057;
constexpr int IDC_PE_ENTRY_POINT = 1058;
constexpr int IDC_PE_BASE_OF_CODE = 1059;
constexpr int IDC_PE_BASE_OF_DATA = 1060;
constexpr int IDC_PE_IMAGE_BASE = 1061;
constexpr int IDC_PE_SECTION_ALIGNMENT = 1062;
constexpr int IDC_PE_FILE_ALIGNMENT = 1063;
constexpr int IDC_PE_SIZE_OF_IMAGE = 1064;
constexpr int IDC_PE_SIZE_OF_HEADERS = 1065;
constexpr int IDC_PE_DIRECTORY_LIST = 1066;

// The field ids in page order (there is no 1054).
constexpr int kPeFieldIds[] = {1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1055,
                               1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065};

struct PeHeaderContent {
    std::map<int, CString> texts;  // one per id of kPeFieldIds
    CRows directory;               // [name, "0x%x" address, "0x%x" size]
};

// What the page shows for an NT header copy: a function of its bytes only.
PeHeaderContent PeHeaderContentOf(const CNtHeaders& headers);

void FillPeHeaderPage(CDocument& document, CPageView& page);
