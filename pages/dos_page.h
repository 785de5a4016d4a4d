// The DOS header page: 19 label/value rows of the 64-byte header copy.
#pragma once

#include <cstdint>

#include "document/document.h"

constexpr int IDC_DOS_LIST = 1043;

CRows DosHeaderRows(const uint8_t* dosHeader);
void FillDosHeaderPage(CDocument& document, CPageView& page);
