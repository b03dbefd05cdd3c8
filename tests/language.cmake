# The program's languages: the language machinery, a probe started in a
# language as the program is, the walk that finds untranslated texts in the
# pseudo-locale, and lupdate's check of the shipped translations.
add_executable(language_probe ${CMAKE_CURRENT_LIST_DIR}/language_probe.cpp)
set_target_properties(language_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_libraries(language_probe PRIVATE qm_i18n Qt6::Widgets)

# For the window's tests in the pseudo-locale as well.
add_library(qm_pseudo_locale_walk STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PseudoLocaleWalk.h ${CMAKE_CURRENT_LIST_DIR}/PseudoLocaleWalk.cpp)
target_include_directories(qm_pseudo_locale_walk PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_pseudo_locale_walk PUBLIC qm_i18n Qt6::Widgets)

list(JOIN QM_LANGUAGES "," QM_LANGUAGES_TEXT)
list(JOIN QM_TRANSLATED_FOLDERS "," QM_TRANSLATED_FOLDERS_TEXT)
qm_add_test(test_language OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_language.cpp
    ${PROJECT_SOURCE_DIR}/filelist/FileSize.h ${PROJECT_SOURCE_DIR}/filelist/FileSize.cpp
    ${PROJECT_SOURCE_DIR}/filelist/ListFile.h ${PROJECT_SOURCE_DIR}/filelist/ListFile.cpp
  LIBS qm_pseudo_locale_walk qm_settings
  DEPENDS language_probe quavermill quavermill_lrelease aaccodec1 aaccodec2 aaccodec3 quavermill_man)
target_compile_definitions(test_language PRIVATE
  QM_LANGUAGES="${QM_LANGUAGES_TEXT}"
  QM_TRANSLATED_FOLDERS="${QM_TRANSLATED_FOLDERS_TEXT}"
  QM_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
  QM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  CMAKE_COMMAND="${CMAKE_COMMAND}"
  QM_BUILD_DIR="${CMAKE_BINARY_DIR}")
if(TARGET quavermill_icons)
  add_dependencies(test_language quavermill_icons)
endif()
