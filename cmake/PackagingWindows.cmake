# The Windows zip, made by CPack's ZIP generator ("cpack -G ZIP" in the
# Windows build folder): zelvic.exe, zelvic-dump.exe and kestrum.dll in bin/
# (the programs find the DLL beside them), Kestrum's import library, the
# platform library, the pkg-config file and the CMake package in lib/,
# kestrum.h and the headers it includes in include/, the README (which the
# window's links open) and the license in share/doc/zelvic/. It runs where
# it is unpacked.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZELVIC_WINDOWS_SYSTEM win64)
else()
  set(ZELVIC_WINDOWS_SYSTEM win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zelvic)
set(CPACK_PACKAGE_VENDOR "The Zelvic authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zelvic-${PROJECT_VERSION}-${ZELVIC_WINDOWS_SYSTEM})
set(CPACK_MONOLITHIC_INSTALL ON)  # one zip, one installer, every component in each

# The installer ("cpack -G NSIS", with makensis): the same files, in
# zelvic-VERSION-win64-setup.exe (or -win32-). Its script is
# cmake/nsis/NSIS.template.in, which CPack finds on the module path.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/nsis/CPackOptions.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_ZELVIC_ICON ${PROJECT_BINARY_DIR}/app-win32/images/129.ico)
if(ZELVIC_WINDOWS_SYSTEM STREQUAL "win64")
  set(CPACK_ZELVIC_BITS 64)
else()
  set(CPACK_ZELVIC_BITS 32)
endif()
find_program(ZELVIC_MAKENSIS makensis)
if(ZELVIC_MAKENSIS)
  set(CPACK_NSIS_EXECUTABLE ${ZELVIC_MAKENSIS})
  list(APPEND CPACK_GENERATOR NSIS)
endif()
include(CPack)
