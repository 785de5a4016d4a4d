// The system's local time: the broken-down time of a moment in the
// process's time zone.
#pragma once

#include <cstdint>
#include <ctime>

// False when the system cannot convert seconds (since 1970-01-01 00:00:00
// UTC) to a local time.
bool ToLocalTime(int64_t seconds, std::tm& local);
