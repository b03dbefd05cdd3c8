# Books in the window: chapters, previous and next row, speed, volume and
# Continue, with real fixtures made by FFmpeg's libraries. Runs twice: the
# window cases where the session bus leads nowhere, the Bus cases on a
# private bus of their own.
qm_add_test(test_audiobook_window OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_audiobook_window.cpp ${CMAKE_CURRENT_LIST_DIR}/MprisClient.h
          ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_tag_fixtures Qt6::Test Qt6::DBus
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT "${QM_NO_BUS_ADDRESS}" "GTEST_FILTER=-*.Bus*")
set_target_properties(test_audiobook_window PROPERTIES AUTOMOC ON)
add_test(NAME test_audiobook_window_bus
  COMMAND ${DBUS_RUN_SESSION} --config-file=${CMAKE_CURRENT_SOURCE_DIR}/dbus-session.conf
          -- $<TARGET_FILE:test_audiobook_window>)
set_tests_properties(test_audiobook_window_bus PROPERTIES
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QM_TEST_STATE};SDL_AUDIODRIVER=dummy;GTEST_FILTER=*.Bus*")
