# The services on the session bus. Each executable runs twice: its bus cases
# on a private bus of their own (never the desktop's), and its NoBus cases
# where the session bus address leads nowhere.
find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)
find_program(GDBUS gdbus REQUIRED)
set(QM_NO_BUS_ADDRESS "DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/tests/no-such-bus")

function(qm_add_dbus_test name)
  qm_add_test(${name} OWN_MAIN ${ARGN} ENVIRONMENT "${QM_NO_BUS_ADDRESS}" "GTEST_FILTER=NoBus*")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_compile_definitions(${name} PRIVATE GDBUS="${GDBUS}")
  add_test(NAME ${name}_bus
    COMMAND ${DBUS_RUN_SESSION} --config-file=${CMAKE_CURRENT_SOURCE_DIR}/dbus-session.conf
            -- $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_bus PROPERTIES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QM_TEST_STATE};SDL_AUDIODRIVER=dummy;GTEST_FILTER=-NoBus*")
endfunction()

qm_add_dbus_test(test_mpris SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mpris.cpp ${CMAKE_CURRENT_LIST_DIR}/MprisClient.h
  LIBS quavermill_core aaccodec1 Qt6::DBus)
qm_add_dbus_test(test_notifier SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_notifier.cpp
  LIBS quavermill_core aaccodec1 Qt6::DBus)
# The window's notification at the end of a long job, on a private bus.
qm_add_dbus_test(test_batch_notify SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_batch_notify.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::DBus Qt6::Test
  DEPENDS aaccodec2 aaccodec3 qm_standins)
