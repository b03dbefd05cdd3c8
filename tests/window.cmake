# Tests of the window, the file list and the list file: offscreen, with
# scripted dialogs, against the real playback library. Rows are played for
# real through our decoder; the sound goes to SDL's disk driver, in real time.
set(QM_WINDOW_SUPPORT ${CMAKE_CURRENT_LIST_DIR}/WindowSupport.h ${CMAKE_CURRENT_LIST_DIR}/WindowSupport.cpp)

qm_add_test(test_window OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_window.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_tag_fixtures Qt6::Test
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/window-device.raw)

# The same window started against a playback library of another version
# whose initialisation fails.
qm_add_test(test_startup_wrong_library OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startup_wrong_library.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1_wrongversion)

# The built program in a folder of its own, ended by a termination signal.
qm_add_test(test_program
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_program.cpp
  DEPENDS quavermill aaccodec1)

# The window in the pseudo-locale and in German.
qm_add_test(test_window_language OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_window_language.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_pseudo_locale_walk
  DEPENDS aaccodec2 aaccodec3 quavermill_lrelease)
