#include "platform/error_text.h"

#include <errno.h>
#include <string.h>

CString SystemErrorText(int code) {
    char buffer[256];
    // GNU strerror_r: returns the text, which may or may not be in buffer;
    // an unknown code gets the system's "Unknown error N".
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return CString::FromUtf8(text ? text : "");
}

int SystemErrorCode(CSystemError error) {
    switch (error) {
    case CSystemError::notFound: return ENOENT;
    case CSystemError::accessDenied: return EACCES;
    case CSystemError::sharingViolation: return EWOULDBLOCK;
    case CSystemError::isDirectory: return EISDIR;
    case CSystemError::isPipe: return ESPIPE;
    case CSystemError::isDevice: return ENODEV;
    case CSystemError::invalidSeek: return EINVAL;
    case CSystemError::invalidArgument: return EINVAL;
    case CSystemError::ioError: return EIO;
    case CSystemError::badHandle: return EBADF;
    case CSystemError::notOpenForWriting: return EBADF;
    }
    return 0;
}
