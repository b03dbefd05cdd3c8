# The languages the program speaks: the language machinery, the translations
# built at build time beside the program (bin/translations/, where it looks
# first) and installed under share/quavermill/translations/, and the target
# that refreshes the .ts files from the sources.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

add_library(qm_i18n STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Language.h ${CMAKE_CURRENT_LIST_DIR}/Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocaleText.h ${CMAKE_CURRENT_LIST_DIR}/LocaleText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PseudoTranslator.h ${CMAKE_CURRENT_LIST_DIR}/PseudoTranslator.cpp)
set_target_properties(qm_i18n PROPERTIES AUTOMOC ON)
target_include_directories(qm_i18n PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_i18n PUBLIC Qt6::Gui)
target_link_libraries(quavermill PRIVATE qm_i18n)
target_link_libraries(quavermill_core PUBLIC qm_i18n)

# The shipped languages, and the folders whose texts are translated.
set(QM_LANGUAGES de fr es it pt_BR pl ru ja zh_CN)
set(QM_TRANSLATED_FOLDERS app filelist jobs playback settings i18n)
set(QM_TS_FILES)
foreach(language ${QM_LANGUAGES})
  list(APPEND QM_TS_FILES ${PROJECT_SOURCE_DIR}/translations/quavermill_${language}.ts)
endforeach()
# Without line numbers, so that a .ts file changes only where a text does.
set(QM_LUPDATE_OPTIONS -I ${PROJECT_SOURCE_DIR} -locations none -source-language en)

set(QM_TRANSLATIONS_BUILD_DIR ${CMAKE_BINARY_DIR}/bin/translations)
set_source_files_properties(${QM_TS_FILES} PROPERTIES OUTPUT_LOCATION ${QM_TRANSLATIONS_BUILD_DIR})
qt_add_lrelease(quavermill TS_FILES ${QM_TS_FILES} OPTIONS -silent QM_FILES_OUTPUT_VARIABLE QM_QM_FILES)
install(FILES ${QM_QM_FILES} DESTINATION share/quavermill/translations)

# cmake --build build --target update-translations (or make translations):
# new texts join every .ts file as unfinished, and texts gone from the
# sources leave them.
add_custom_target(update-translations
  COMMAND Qt6::lupdate ${QM_LUPDATE_OPTIONS} -no-obsolete ${QM_TRANSLATED_FOLDERS} -ts ${QM_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Refreshing the translations from the sources"
  VERBATIM)
