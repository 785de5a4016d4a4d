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
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)  # one zip with every component
include(CPack)
