# Included by CPack (through PackageDepends.cmake, which names the files):
# sets the package's Depends from dpkg-shlibdeps over the programs and the
# engine module. dpkg-shlibdeps reads a debian/control, so it runs in a
# folder that holds a small one.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(MAKE_DIRECTORY "${KELVORANT_SHLIBDEPS_DIR}/debian")
file(WRITE "${KELVORANT_SHLIBDEPS_DIR}/debian/control"
  "Source: kelvorant\n\nPackage: kelvorant\nArchitecture: any\n")
set(arguments)
foreach(file ${KELVORANT_ELF_FILES})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "shlibdeps: ${file} is missing; build first")
  endif()
  list(APPEND arguments "-e${file}")
endforeach()
# The module calls the program's platform layer, which no library provides:
# those symbols are no missing dependency.
execute_process(
  COMMAND dpkg-shlibdeps -O --warnings=0 ${arguments}
  WORKING_DIRECTORY "${KELVORANT_SHLIBDEPS_DIR}"
  OUTPUT_VARIABLE shlibs
  ERROR_VARIABLE problems
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${problems}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${shlibs}")
string(STRIP "${depends}" depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
message(STATUS "Depends: ${depends}")
