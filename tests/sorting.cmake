# Sorting the list in the real window, and the filter's keys, the header's
# menu and the cover as the user meets them: offscreen, with real tones
# decoded and played through our components.
qm_add_test(test_sorting OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sorting.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_tag_fixtures Qt6::Test
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/sorting-device.raw)
