// The home page: the open file as a file (path, identifier, attributes,
// size, time stamps) and whether "关闭" can be pressed.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "document/page_view.h"
#include "res/resource.h"

// Seconds since 1970-01-01 00:00:00 UTC as local "%Y-%m-%d %H:%M:%S" in
// the process's time zone. A time without a local time raises
// CInvalidArgException; a text that does not fit gives an empty text.
CString FormatFileTime(int64_t seconds);

// Attribute texts of CFile::Attribute bits, in display order.
CString AttributeTexts(uint8_t attribute);

// A time stamp without a local time shows as an empty field.
void FillHomePage(CDocument& document, CPageView& page);
