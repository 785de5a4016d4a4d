// The home page: the open file as a file (path, identifier, attributes,
// size, time stamps) and whether "关闭" can be pressed.
#pragma once

#include <cstdint>

#include "document/document.h"

constexpr int IDC_HOME_PATH = 1028;
constexpr int IDC_HOME_IDENTIFIER = 1031;
constexpr int IDC_HOME_ATTRIBUTES = 1032;
constexpr int IDC_HOME_SIZE = 1033;
constexpr int IDC_HOME_CREATED = 1034;
constexpr int IDC_HOME_MODIFIED = 1035;
constexpr int IDC_HOME_ACCESSED = 1036;
constexpr int ID_FILE_CLOSE_BUTTON = 32781;

// Seconds since 1970-01-01 00:00:00 UTC as local "%Y-%m-%d %H:%M:%S" in
// the process's time zone. A time without a local time raises
// CInvalidArgException; a text that does not fit gives an empty text.
CString FormatFileTime(int64_t seconds);

// Attribute texts of CFile::Attribute bits, in display order.
CString AttributeTexts(uint8_t attribute);

void FillHomePage(CDocument& document, CPageView& page);
