// Byte-to-unit widening as the "C" locale does it: each byte becomes the
// UTF-16 unit of the same value; stops at the first zero byte or at limit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cstring.h"

inline size_t WidenedLength(const uint8_t* bytes, size_t limit) {
    size_t n = 0;
    while (n < limit && bytes[n] != 0) ++n;
    return n;
}

inline CString WidenBytes(const uint8_t* bytes, size_t limit) {
    std::u16string out(WidenedLength(bytes, limit), u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = bytes[i];
    return CString(std::move(out));
}
