# The settings file, its pure helpers and the preferences dialog, offscreen.
qm_add_test(test_settings OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_settings.cpp
  LIBS qm_preferences)
