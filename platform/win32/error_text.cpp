#include "platform/error_text.h"

#include <windows.h>

CString SystemErrorText(int code) {
    wchar_t* text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0,
                                        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Exactly as the system gives it, its closing CR LF kept; a code the
    // system has no text for gives the empty text.
    CString result;
    if (length != 0 && text) result = CString(std::u16string(reinterpret_cast<const char16_t*>(text), length));
    if (text) LocalFree(text);
    return result;
}

int SystemErrorCode(CSystemError error) {
    switch (error) {
    case CSystemError::notFound: return ERROR_FILE_NOT_FOUND;
    case CSystemError::accessDenied: return ERROR_ACCESS_DENIED;
    case CSystemError::sharingViolation: return ERROR_SHARING_VIOLATION;
    case CSystemError::isDirectory: return ERROR_ACCESS_DENIED;  // what opening a folder reports
    case CSystemError::isPipe: return ERROR_INVALID_FUNCTION;
    case CSystemError::isDevice: return ERROR_INVALID_FUNCTION;
    case CSystemError::invalidSeek: return ERROR_NEGATIVE_SEEK;
    case CSystemError::invalidArgument: return ERROR_INVALID_PARAMETER;
    case CSystemError::ioError: return ERROR_READ_FAULT;
    case CSystemError::badHandle: return ERROR_INVALID_HANDLE;
    case CSystemError::notOpenForWriting: return ERROR_ACCESS_DENIED;
    }
    return 0;
}
