# The list's tag columns: reading, cache, scanner, model and its view, on
# small files that the tests make and tag themselves.
add_library(qm_tag_fixtures STATIC tag_fixtures.cpp tag_fixtures.h)
target_include_directories(qm_tag_fixtures PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_tag_fixtures PUBLIC PkgConfig::FFMPEG PkgConfig::TAGLIB)

qm_add_test(test_tags OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_tags.cpp
  LIBS qm_filelist_tags qm_tag_fixtures Qt6::Test Qt6::Sql)
