#include "platform/error_text.h"

#include <string.h>

CString SystemErrorText(int code) {
    char buffer[256];
    // GNU strerror_r: returns the text, which may or may not be in buffer;
    // an unknown code gets the system's "Unknown error N".
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return CString::FromUtf8(text ? text : "");
}
