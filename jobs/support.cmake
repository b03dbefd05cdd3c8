# The job controller, its pure helpers, and the codec command lines.
include_guard(GLOBAL)

add_library(qm_jobs_support STATIC
  ${PROJECT_SOURCE_DIR}/jobs/TempNames.h
  ${PROJECT_SOURCE_DIR}/jobs/TempNames.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Progress.h
  ${PROJECT_SOURCE_DIR}/jobs/Progress.cpp
  ${PROJECT_SOURCE_DIR}/jobs/JobOutput.h
  ${PROJECT_SOURCE_DIR}/jobs/JobOutput.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Job.h
  ${PROJECT_SOURCE_DIR}/jobs/Job.cpp
  ${PROJECT_SOURCE_DIR}/jobs/Batch.h
  ${PROJECT_SOURCE_DIR}/jobs/Batch.cpp
  ${PROJECT_SOURCE_DIR}/jobs/JobController.h
  ${PROJECT_SOURCE_DIR}/jobs/JobController.cpp
  ${PROJECT_SOURCE_DIR}/codecs/CommandLines.h
  ${PROJECT_SOURCE_DIR}/codecs/CommandLines.cpp)
target_include_directories(qm_jobs_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_jobs_support PUBLIC qm_platform Qt6::Core)
set_target_properties(qm_jobs_support PROPERTIES AUTOMOC ON)
