// The import table page: the imported DLLs, one row per import descriptor
// up to the table's terminator, and for one DLL its functions by name (with
// hint) or by ordinal.
#pragma once

#include "document/document.h"

constexpr int IDC_IMPORT_DLL_LIST = 1069;
constexpr int IDC_IMPORT_FUNCTION_LIST = 1070;
constexpr int IDC_IMPORT_DLL_COUNT = 1071;
constexpr int IDC_IMPORT_FORWARDER = 1072;
constexpr int IDC_IMPORT_MODULE = 1073;

void FillImportDllList(CDocument& document, CPageView& page);
// Lists the functions of DLL row index; accepts only a row the DLL list holds.
void ShowImportFunctions(CDocument& document, int index);
