# Run by CPack once every component is installed in its staging folder:
# the "kestrum" component, packaged as libkestrum-dev, gives up the files
# that libkestrum1 holds (the versioned shared objects), so the two
# packages share no file and the development package keeps the rest.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staging ${CPACK_TEMPORARY_DIRECTORY})
if(NOT IS_DIRECTORY ${staging}/libkestrum1 OR NOT IS_DIRECTORY ${staging}/kestrum)
  message(FATAL_ERROR "no staging folders for libkestrum1 and kestrum in ${staging}")
endif()
file(GLOB_RECURSE runtime_files LIST_DIRECTORIES false RELATIVE ${staging}/libkestrum1 ${staging}/libkestrum1/*)
foreach(runtime_file ${runtime_files})
  # Each package has its own copyright and changelog.
  if(NOT runtime_file MATCHES "/share/doc/")
    file(REMOVE ${staging}/kestrum/${runtime_file})
  endif()
endforeach()
