# One MP3 per chapter: the encoder's --chapters on books made here, and the
# window's question, names, overwrite question and Cancel.
qm_add_test(test_chapter_split OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_chapter_split.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_codec_fixtures qm_tag_fixtures PkgConfig::TAGLIB Qt6::Test
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT SDL_AUDIODRIVER=dummy)
target_compile_options(test_chapter_split PRIVATE -Wno-missing-field-initializers)
