// RVA to file offset over the open file's section table; -1 when no file
// is open or no section holds the RVA.
#pragma once

#include <cstdint>

#include "document/document.h"

inline int32_t RvaToFileOffset(CDocument& document, uint32_t rva) {
    if (!document.IsOpen()) return -1;
    return document.Sections().Translate(rva);
}
