/*
 * Converts through localtime_r, first refusing seconds that time_t cannot hold.
 */
#include "platform/local_time.h"

#include <time.h>

bool ToLocalTime(int64_t seconds, std::tm& local) {
    const time_t t = static_cast<time_t>(seconds);
    return static_cast<int64_t>(t) == seconds && localtime_r(&t, &local) != nullptr;
}
