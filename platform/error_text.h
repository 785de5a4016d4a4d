// The system's own text for one of its error codes (errno here, the
// GetLastError value on Windows), and the few codes that code outside the
// platform names: each platform maps the names to its own codes, so no
// caller spells a number or a system's English.
#pragma once

#include "platform/cstring.h"

CString SystemErrorText(int code);

enum class CSystemError {
    notFound,          // no such file
    accessDenied,      // no permission
    sharingViolation,  // another opener holds the file without sharing
    isDirectory,       // a folder opened as a file
    isPipe,            // a FIFO or socket opened as a file
    isDevice,          // a device opened as a file
    invalidSeek,       // a position before the start of the file
    invalidArgument,   // the run-time refused an argument
    ioError,           // the device failed a read or write
    badHandle,         // no file is open
    notOpenForWriting, // a write to a file opened for reading
};

int SystemErrorCode(CSystemError error);
