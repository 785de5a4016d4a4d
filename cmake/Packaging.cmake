# The Debian packages, made by CPack's DEB generator ("cpack -G DEB" in the
# build folder):
#   zelvic          the viewer, zelvic-dump, manual pages, desktop entry,
#                   icons, AppStream metadata (install component "zelvic")
#   libkestrum1     libkestrum.so.1 and the libzelvicplatform.so.1 it needs
#   libkestrum-dev  what a program needs to build against Kestrum: the
#                   install component "kestrum" less the runtime files
# Files that only the packages carry (copyright, changelog, lintian
# overrides) are left out of a plain "cmake --install".

set(ZELVIC_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package-files)
set(ZELVIC_MAINTAINER "The Zelvic authors <authors@zelvic.invalid>")

# Manual pages, compressed as Debian wants them (gzip -9, no name or time
# stamp inside).
set(man_pages)
foreach(page zelvic.1 zelvic-dump.1)
  set(compressed ${ZELVIC_PACKAGE_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELVIC_PACKAGE_DIR}/man
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page}
    VERBATIM)
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(zelvic_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT zelvic)
install(FILES ${PROJECT_SOURCE_DIR}/res/zelvic.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.zelvic.viewer.metainfo.xml COMPONENT zelvic)

# The runtime half of Kestrum, in a component of its own; the link names
# stay in the "kestrum" component.
install(TARGETS kestrum zelvic_platform
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libkestrum1 NAMELINK_SKIP EXCLUDE_FROM_ALL)

# copyright and changelog in each package's documentation folder.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
file(WRITE ${ZELVIC_PACKAGE_DIR}/copyright
  "Zelvic and Kestrum\n\nCopyright: The Zelvic authors\nLicense: MIT\n\n${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${ZELVIC_PACKAGE_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${ZELVIC_PACKAGE_DIR}/changelog.gz
  COMMAND gzip -9 -n -f -k ${ZELVIC_PACKAGE_DIR}/changelog
  DEPENDS ${ZELVIC_PACKAGE_DIR}/changelog
  VERBATIM)
add_custom_target(zelvic_package_changelog ALL DEPENDS ${ZELVIC_PACKAGE_DIR}/changelog.gz)
foreach(component zelvic libkestrum1 kestrum)
  set(package ${component})
  if(component STREQUAL "kestrum")
    set(package libkestrum-dev)
  endif()
  install(FILES ${ZELVIC_PACKAGE_DIR}/copyright ${ZELVIC_PACKAGE_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

if(ZELVIC_HAVE_STATIC_PIE)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/zelvic.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelvic COMPONENT zelvic EXCLUDE_FROM_ALL)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvic)
set(CPACK_PACKAGE_VENDOR "The Zelvic authors")
set(CPACK_PACKAGE_CONTACT ${ZELVIC_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL zelvic libkestrum1 kestrum)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZELVIC_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SOURCE zelvic)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zelvic links libkestrum.so.1 from the build's own libraries; the
# dependency on its package is stated below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# A shlibs file for each package that holds shared libraries.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_ZELVIC_PACKAGE_NAME zelvic)
set(CPACK_DEBIAN_ZELVIC_PACKAGE_SECTION devel)
# The Chinese texts need a CJK font; Qt's own dialogs need its translation.
set(CPACK_DEBIAN_ZELVIC_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_COMPONENT_ZELVIC_DEPENDS libkestrum1)
set(CPACK_DEBIAN_ZELVIC_DESCRIPTION "viewer for the headers and tables of PE files
Zelvic shows the headers and tables of a PE file (a Windows program, DLL,
control, driver or EFI image) on six tab pages, in Simplified Chinese: the
file's details, the MS-DOS header, the PE header with its data directory,
the section table, the import table and the export table. The file is only
read, never written.
.
zelvic-dump prints the same pages as text or JSON.")

set(CPACK_DEBIAN_LIBKESTRUM1_PACKAGE_NAME libkestrum1)
set(CPACK_DEBIAN_LIBKESTRUM1_PACKAGE_SECTION libs)
# The loader's cache is refreshed through libc's trigger.
set(CPACK_DEBIAN_LIBKESTRUM1_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/triggers)
set(CPACK_DEBIAN_LIBKESTRUM1_DESCRIPTION "Kestrum helper library
Kestrum is a small library of helpers: the system's text for an error code,
clipping a window to its client area, path-name splitting, packing four
bytes into a 32-bit number, and MyFileW, a class for UTF-16 text files read
and written line by line.
.
This package holds the shared libraries that programs built against
Kestrum need at run time.")

set(CPACK_DEBIAN_KESTRUM_PACKAGE_NAME libkestrum-dev)
set(CPACK_DEBIAN_KESTRUM_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_KESTRUM_DEPENDS libkestrum1)
set(CPACK_DEBIAN_KESTRUM_DESCRIPTION "Kestrum helper library (development files)
Kestrum is a small library of helpers: the system's text for an error code,
clipping a window to its client area, path-name splitting, packing four
bytes into a 32-bit number, and MyFileW, a class for UTF-16 text files read
and written line by line.
.
This package holds the headers and the link names needed to build a
program against Kestrum.")

include(CPack)
