// What a page's controls must show whole whatever the font and dpi: a
// number field its widest value, a list its last column's longest
// expected text beside its other columns. A front end that lays pages out
// in the font's own units widens the controls for these.
#pragma once

#include <vector>

struct WholeValue {
    int id;
    int hexDigits;           // a field: "0x" and this many hex digits
    const char16_t* sample;  // a list: its last column's text, or null
};

std::vector<WholeValue> WholeValues(unsigned templateId);
