// The system's own text for an errno value.
#pragma once

#include "platform/cstring.h"

CString SystemErrorText(int code);
