/*
 * Words a failure for the user: fixed text for exhausted memory, otherwise what() after a prefix.
 */
#include "document/failure_text.h"

#include <new>

CString FailureText(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return u"内存不足, 操作未能完成。";
    return CString(u"操作未能完成: ") + CString::FromUtf8(failure.what());
}
