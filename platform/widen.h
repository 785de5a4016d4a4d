// Byte-to-unit widening as the "C" locale does it: each byte becomes the
// UTF-16 unit of the same value; stops at the first zero byte or at limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/cstring.h"

inline size_t WidenedLength(const uint8_t* bytes, size_t limit) {
    const void* zero = limit ? std::memchr(bytes, 0, limit) : nullptr;
    return zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : limit;
}

// The widened text into out (limit units of room); returns its length.
inline size_t WidenInto(char16_t* out, const uint8_t* bytes, size_t limit) {
    const size_t n = WidenedLength(bytes, limit);
    for (size_t i = 0; i < n; ++i) out[i] = bytes[i];
    return n;
}

inline CString WidenBytes(const uint8_t* bytes, size_t limit) {
    std::u16string out(WidenedLength(bytes, limit), u'\0');
    WidenInto(out.data(), bytes, out.size());
    return CString(std::move(out));
}

// The widened text as the new text of cell, in the memory it has.
inline void AssignWidened(CString& cell, const uint8_t* bytes, size_t limit) {
    char16_t units[1024];
    const size_t room = limit < std::size(units) ? limit : std::size(units);
    cell.Assign(std::u16string_view(units, WidenInto(units, bytes, room)));
}
