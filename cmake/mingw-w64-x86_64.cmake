# Cross-compiling for Windows (x86_64) with Debian's MinGW-w64 (the posix
# thread model). Tests run under Wine (its launcher picks the 64-bit
# loader for 64-bit programs) through CTest's emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZELVIC_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVIC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVIC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVIC_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVIC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZELVIC_WINE NAMES wine)
if(ZELVIC_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVIC_WINE})
endif()
