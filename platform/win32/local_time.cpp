/*
 * Converts through _localtime64_s, which reports success as zero.
 */
#include "platform/local_time.h"

#include <time.h>

bool ToLocalTime(int64_t seconds, std::tm& local) {
    const __time64_t t = seconds;
    return _localtime64_s(&local, &t) == 0;
}
