# Tests of the platform layer and the job helpers, and the small stand-in
# programs they start (later tests of the jobs start them too).

set(QM_STANDIN_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/standins)
set(QM_STANDIN_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests/standins)

# qm_add_standin(<target> <source> <subfolder or "."> <file name>)
function(qm_add_standin target source folder file_name)
  add_executable(${target} ${QM_STANDIN_SOURCE_DIR}/${source})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file_name}
    RUNTIME_OUTPUT_DIRECTORY ${QM_STANDIN_OUTPUT_DIR}/${folder})
endfunction()

qm_add_standin(qm_standin_argv_dump argv_dump.cpp . argv_dump)
qm_add_standin(qm_standin_writer writer.cpp . writer)
qm_add_standin(qm_standin_decoder_noop decoder_noop.cpp decoder_noop aaccodec2.dll)
qm_add_standin(qm_standin_decoder_empty decoder_empty.cpp decoder_empty aaccodec2.dll)
qm_add_standin(qm_standin_decoder_slow decoder_slow.cpp decoder_slow aaccodec2.dll)
qm_add_standin(qm_standin_encoder_flood encoder_flood.cpp encoder_flood aaccodec3.dll)
qm_add_standin(qm_standin_progress_decoder codec_progress.cpp progress_decoder aaccodec2.dll)
qm_add_standin(qm_standin_progress_encoder codec_progress.cpp progress_encoder aaccodec3.dll)
qm_add_standin(qm_standin_encoder_batch encoder_batch.cpp encoder_batch aaccodec3.dll)
add_custom_target(qm_standins)
add_dependencies(qm_standins
  qm_standin_argv_dump qm_standin_writer qm_standin_decoder_noop
  qm_standin_decoder_empty qm_standin_decoder_slow qm_standin_encoder_flood
  qm_standin_progress_decoder qm_standin_progress_encoder qm_standin_encoder_batch)

qm_add_test(test_platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_platform.cpp ${QM_STANDIN_SOURCE_DIR}/ChildProcess.h
  LIBS qm_platform
  DEPENDS qm_standins)
qm_add_test(test_job_helpers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_job_helpers.cpp ${QM_STANDIN_SOURCE_DIR}/ChildProcess.h
  LIBS qm_jobs_support qm_settings
  DEPENDS qm_standins)
# A read that waits on a pipe hangs rather than fails; end such a run.
set_tests_properties(test_platform test_job_helpers PROPERTIES TIMEOUT 300)
