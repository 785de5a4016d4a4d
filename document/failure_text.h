// The message for a failure that is not the file layer's, met while a user
// action ran: memory ran out, or a size went beyond what can be held.
#pragma once

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/cstring.h"

CString FailureText(const std::exception& failure);

// Runs a user action. The message of a failure it raised (the file
// layer's, or memory or a length running out), nothing when it ran
// through. Any other exception is a fault and goes on.
template <class Action>
std::optional<CString> FailureOf(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const CException& e) {
        return e.GetErrorMessage();
    } catch (const std::bad_alloc& e) {
        return FailureText(e);
    } catch (const std::length_error& e) {
        return FailureText(e);
    }
}
