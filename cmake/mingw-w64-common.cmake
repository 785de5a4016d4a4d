# What both MinGW-w64 toolchain files share: the posix-thread compilers of
# ZELVIC_MINGW_TRIPLE, its root for finding libraries, and Wine as the
# emulator CTest runs the tests under.
set(CMAKE_C_COMPILER ${ZELVIC_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVIC_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVIC_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVIC_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Once 32-bit Wine is installed, "wine" is its loader: 64-bit programs
# take wine64 (Debian keeps it in /usr/lib/wine).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(ZELVIC_WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine)
else()
  find_program(ZELVIC_WINE_LOADER NAMES wine)
endif()
if(ZELVIC_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVIC_WINE_LOADER})
endif()
