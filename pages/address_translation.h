// RVA to file offset over the open file's section table; -1 when no file
// is open or no section holds the RVA.
#pragma once

#include <cstdint>

#include "document/document.h"

inline int32_t RvaToFileOffset(CDocument& document, uint32_t rva) {
    if (!document.IsOpen()) return -1;
    return document.Sections().Translate(rva);
}

// The run of RVAs around rva that translate as it does; nothing is mapped
// when no file is open.
inline CTranslationSpan RvaSpan(CDocument& document, uint32_t rva) {
    if (!document.IsOpen()) return {0, uint64_t{1} << 32, 0, false};
    return document.Sections().SpanOf(rva);
}
