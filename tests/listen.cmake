# Listening in the window: sound while the decode runs, the slider, the end
# of a track, and the player on the session bus. Runs twice, as the other
# services on the bus do: its Bus cases on a private bus of their own, its
# NoBus and window cases where the session bus address leads nowhere. Sound
# goes to SDL's disk driver, a file for each run.
qm_add_test(test_listen OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_listen.cpp ${CMAKE_CURRENT_LIST_DIR}/MprisClient.h ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::Test Qt6::DBus
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/listen-device.raw SDL_DISKAUDIODELAY=4
              "${QM_NO_BUS_ADDRESS}" "GTEST_FILTER=-*.Bus*")
set_target_properties(test_listen PROPERTIES AUTOMOC ON)
add_test(NAME test_listen_bus
  COMMAND ${DBUS_RUN_SESSION} --config-file=${CMAKE_CURRENT_SOURCE_DIR}/dbus-session.conf
          -- $<TARGET_FILE:test_listen>)
set_tests_properties(test_listen_bus PROPERTIES
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QM_TEST_STATE};SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/listen-bus-device.raw;SDL_DISKAUDIODELAY=4;GTEST_FILTER=*.Bus*")
