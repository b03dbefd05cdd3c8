# What the list shows of each file: the tags read with TagLib, their cache
# in SQLite through Qt SQL, and the table model with its sorted and filtered
# view. It knows nothing of the window, which links it.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Core Sql)
pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET taglib)

add_library(qm_filelist_tags STATIC
  ${PROJECT_SOURCE_DIR}/filelist/FileListModel.h
  ${PROJECT_SOURCE_DIR}/filelist/FileListModel.cpp
  ${PROJECT_SOURCE_DIR}/filelist/FileListProxy.h
  ${PROJECT_SOURCE_DIR}/filelist/FileListProxy.cpp
  ${PROJECT_SOURCE_DIR}/filelist/FoldedText.h
  ${PROJECT_SOURCE_DIR}/filelist/FoldedText.cpp
  ${PROJECT_SOURCE_DIR}/filelist/LengthText.h
  ${PROJECT_SOURCE_DIR}/filelist/RowOrder.h
  ${PROJECT_SOURCE_DIR}/filelist/RowOrder.cpp
  ${PROJECT_SOURCE_DIR}/filelist/TagCache.h
  ${PROJECT_SOURCE_DIR}/filelist/TagCache.cpp
  ${PROJECT_SOURCE_DIR}/filelist/TagReader.h
  ${PROJECT_SOURCE_DIR}/filelist/TagReader.cpp
  ${PROJECT_SOURCE_DIR}/filelist/TagScanner.h
  ${PROJECT_SOURCE_DIR}/filelist/TagScanner.cpp)
set_target_properties(qm_filelist_tags PROPERTIES AUTOMOC ON)
target_include_directories(qm_filelist_tags PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_filelist_tags PUBLIC Qt6::Core Qt6::Sql PRIVATE PkgConfig::TAGLIB)
