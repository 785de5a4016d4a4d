// The section table page: one row per section header, and the fields and
// characteristics of one header.
#pragma once

#include <cstdint>

#include "document/document.h"

constexpr int IDC_SECTION_LIST = 1067;
constexpr int IDC_SECTION_NAME = 1068;
constexpr int IDC_SECTION_VIRTUAL_SIZE = 1069;
constexpr int IDC_SECTION_VIRTUAL_ADDRESS = 1070;
constexpr int IDC_SECTION_RAW_SIZE = 1071;
constexpr int IDC_SECTION_RAW_POINTER = 1072;
constexpr int IDC_SECTION_RELOCATIONS = 1073;
constexpr int IDC_SECTION_LINENUMBERS = 1074;
constexpr int IDC_SECTION_LINENUMBER_COUNT = 1075;
constexpr int IDC_SECTION_RELOCATION_COUNT = 1076;
constexpr int IDC_SECTION_CHARACTERISTICS = 1077;

// The flag lines of a Characteristics value, each ending in CR LF.
CString SectionCharacteristicsText(uint32_t characteristics);

void FillSectionList(CDocument& document, CPageView& page);
// Shows section index in the detail area; all ten texts are empty when no
// file is open or index is out of range.
void ShowSectionDetail(CDocument& document, int index);
