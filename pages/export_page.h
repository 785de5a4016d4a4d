// The export table page: the export directory's counts, version, base and
// internal name, and the exported names with their name-ordinal entries.
#pragma once

#include "document/document.h"

constexpr int IDC_EXPORT_LIST = 1073;
constexpr int IDC_EXPORT_FUNCTION_COUNT = 1074;
constexpr int IDC_EXPORT_NAME_COUNT = 1075;
constexpr int IDC_EXPORT_VERSION = 1076;
constexpr int IDC_EXPORT_BASE = 1077;
constexpr int IDC_EXPORT_INTERNAL_NAME = 1078;
constexpr int IDC_EXPORT_NOTES = 1079;

void FillExportPage(CDocument& document, CPageView& page);
