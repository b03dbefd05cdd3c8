# The installed program, and the desktop files it installs.
qm_add_test(test_install
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_install.cpp
  DEPENDS quavermill aaccodec1 aaccodec2 aaccodec3 quavermill_man)
target_compile_definitions(test_install PRIVATE
  CMAKE_COMMAND="${CMAKE_COMMAND}" QM_BUILD_DIR="${CMAKE_BINARY_DIR}")

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME desktop_file_validate COMMAND ${DESKTOP_FILE_VALIDATE} ${QM_DESKTOP_FILE})
add_test(NAME appstream_validate COMMAND ${APPSTREAMCLI} validate --no-net ${QM_METAINFO_FILE})

# Tests that start the built program give it a runtime folder of its own, so
# that it never finds another test's window, or a person's.
set(QM_PROGRAM_RUNTIME_DIR ${CMAKE_BINARY_DIR}/tests/runtime)
file(MAKE_DIRECTORY ${QM_PROGRAM_RUNTIME_DIR})
file(CHMOD ${QM_PROGRAM_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set_property(TEST test_program APPEND PROPERTY ENVIRONMENT "XDG_RUNTIME_DIR=${QM_PROGRAM_RUNTIME_DIR}")
if(TARGET quavermill_icons)
  add_dependencies(test_install quavermill_icons)
endif()

# The window's desktop behaviour: shortcuts, drops, several files at once.
qm_add_test(test_desktop OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_desktop.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::Test)

# The Debian package as `make package` makes it, in a folder of its own, with
# no lintian errors; where lintian is installed.
find_program(LINTIAN lintian)
if(LINTIAN)
  set(QM_PACKAGE_DIR ${CMAKE_BINARY_DIR}/tests/package)
  add_test(NAME package_lintian COMMAND sh -c
    "rm -rf '${QM_PACKAGE_DIR}' && '${CMAKE_CPACK_COMMAND}' -G DEB -B '${QM_PACKAGE_DIR}' --config '${CMAKE_BINARY_DIR}/CPackConfig.cmake' >/dev/null && '${LINTIAN}' --fail-on error '${QM_PACKAGE_DIR}'/quavermill_*.deb")
endif()
