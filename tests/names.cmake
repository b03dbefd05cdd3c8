# Where a batch puts its files: name patterns, clashes, the mirrored tree,
# the folders it makes, and a real batch of our encoder into such a tree.
qm_add_test(test_output_names OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_output_names.cpp
  LIBS qm_jobs_support qm_tag_fixtures Qt6::Test
  DEPENDS aaccodec3)
# Tags are written with designated initializers that leave the rest empty.
target_compile_options(test_output_names PRIVATE -Wno-missing-field-initializers)

# The same through the real window: the placement dialog of a batch, its
# preview, the choice kept in the settings file, real tagged files.
qm_add_test(test_batch_placement OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_batch_placement.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_pseudo_locale_walk PkgConfig::TAGLIB Qt6::Test
  DEPENDS aaccodec2 aaccodec3)
