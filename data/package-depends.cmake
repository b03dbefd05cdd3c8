# Run by CPack once the files are staged, before the package is made: the
# package's dependencies, worked out by dpkg-shlibdeps from the programs and
# the playback library. CPack's own way (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) would
# also take the playback library in the program's private folder for a
# system library and run ldconfig for it after every install and removal.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${staged}/*")
set(binaries)
foreach(file IN LISTS files)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      file(RELATIVE_PATH relative "${staged}" "${file}")
      list(APPEND binaries "${relative}")
    endif()
  endif()
endforeach()
if(NOT binaries)
  message(FATAL_ERROR "package-depends: no programs staged in ${staged}")
endif()

# dpkg-shlibdeps wants a control file, and a DEBIAN folder to resolve $ORIGIN.
file(MAKE_DIRECTORY "${staged}/debian" "${staged}/DEBIAN")
file(WRITE "${staged}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -l${CPACK_QUAVERMILL_PRIVATE_DIR} --ignore-missing-info -O ${binaries}
  WORKING_DIRECTORY "${staged}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${staged}/debian" "${staged}/DEBIAN")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package-depends: dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^.*Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${output}")
