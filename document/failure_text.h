// The message for a failure that is not the file layer's, met while a user
// action ran: memory ran out, or a size went beyond what can be held.
#pragma once

#include <exception>

#include "platform/cstring.h"

CString FailureText(const std::exception& failure);
