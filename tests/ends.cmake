# Telling AAC files by their content, and the window refusing other files
# that are dropped on it or handed over.
qm_add_test(test_audio_sniff OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_audio_sniff.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::Test
  DEPENDS aaccodec2 aaccodec3)

# How batches end in the window: the answers to the overwrite question, a
# list file or an encoder that fails, an encoder that ends early, Cancel, and
# the texts that tell the user what became of the files.
qm_add_test(test_batch_ends OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_batch_ends.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::Test
  DEPENDS aaccodec2 aaccodec3 qm_standins)
