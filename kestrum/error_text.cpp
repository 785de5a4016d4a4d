/*
 * Turns system error codes into text through the platform layer.
 */
#include "kestrum.h"
#include "platform/error_text.h"

CString ks_TranslateErrorMessage(uint32_t code) { return SystemErrorText(static_cast<int>(code)); }
