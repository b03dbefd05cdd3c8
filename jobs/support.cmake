# The job controller, its pure helpers, and the codec command lines.
include_guard(GLOBAL)

# The tags that name a batch's files are read with TagLib, as the list's are.
if(NOT TARGET PkgConfig::TAGLIB)
  pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET taglib)
endif()

add_library(qm_jobs_support STATIC
  ${PROJECT_SOURCE_DIR}/jobs/TempNames.h
  ${PROJECT_SOURCE_DIR}/jobs/TempNames.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Progress.h
  ${PROJECT_SOURCE_DIR}/jobs/Progress.cpp
  ${PROJECT_SOURCE_DIR}/jobs/JobOutput.h
  ${PROJECT_SOURCE_DIR}/jobs/JobOutput.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Job.h
  ${PROJECT_SOURCE_DIR}/jobs/Job.cpp
  ${PROJECT_SOURCE_DIR}/jobs/OutputNames.h
  ${PROJECT_SOURCE_DIR}/jobs/OutputNames.cpp
  ${PROJECT_SOURCE_DIR}/jobs/NameTags.h
  ${PROJECT_SOURCE_DIR}/jobs/NameTags.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Batch.h
  ${PROJECT_SOURCE_DIR}/jobs/Batch.cpp
  ${PROJECT_SOURCE_DIR}/jobs/ChapterSplit.h
  ${PROJECT_SOURCE_DIR}/jobs/ChapterSplit.cpp
  ${PROJECT_SOURCE_DIR}/jobs/JobController.h
  ${PROJECT_SOURCE_DIR}/jobs/JobController.cpp
  ${PROJECT_SOURCE_DIR}/codecs/CommandLines.h
  ${PROJECT_SOURCE_DIR}/codecs/CommandLines.cpp)
target_include_directories(qm_jobs_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_jobs_support PUBLIC qm_platform Qt6::Core PRIVATE PkgConfig::TAGLIB)
set_target_properties(qm_jobs_support PROPERTIES AUTOMOC ON)
