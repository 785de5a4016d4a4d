// Name tables as data: {value, text} looked up by value, {mask, text}
// concatenated in array order (the display order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cstring.h"

struct NameEntry {
    uint32_t value;
    const char16_t* text;
};

struct FlagEntry {
    uint32_t mask;  // the text shows when any bit of the mask is set
    std::u16string_view text;
};

template <size_t N>
CString LookupName(const NameEntry (&table)[N], uint32_t value, const char16_t* fallback) {
    for (const NameEntry& e : table)
        if (e.value == value) return e.text;
    return fallback;
}

template <size_t N>
CString FlagTexts(const FlagEntry (&table)[N], uint32_t value) {
    size_t length = 0;
    for (const FlagEntry& e : table)
        if (value & e.mask) length += e.text.size();
    std::u16string out;
    out.reserve(length);
    for (const FlagEntry& e : table)
        if (value & e.mask) out += e.text;
    return CString(std::move(out));
}
