// The caption (also the title line 1017) and the file summary (1018).
#pragma once

#include <cstdint>

#include "platform/cstring.h"

struct TitleTexts {
    CString caption;
    CString summary;
};

// With no file open: the untitled caption and the prompt.
TitleTexts MakeTitleTexts(bool open, const CString& name, uint64_t length, const CString& path);
