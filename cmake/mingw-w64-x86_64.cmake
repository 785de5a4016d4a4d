# Cross-compiling for Windows (x86_64) with Debian's MinGW-w64 (the posix
# thread model). Tests run under Wine's 64-bit loader through CTest's
# emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZELVIC_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
