# Jobs end to end in the window, with real child processes: our codec
# programs for the main paths and the stand-ins for the failures. Sound goes
# to SDL's disk driver.
qm_add_test(test_jobs OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_jobs.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 qm_tag_fixtures Qt6::Test
  DEPENDS aaccodec2 aaccodec3 qm_standins
  ENVIRONMENT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/jobs-device.raw SDL_DISKAUDIODELAY=4)

# Many files at once through the window: one encoder run for a batch.
qm_add_test(test_batch OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_batch.cpp ${QM_WINDOW_SUPPORT}
  LIBS quavermill_core aaccodec1 Qt6::Test
  DEPENDS aaccodec2 aaccodec3
  ENVIRONMENT SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/tests/batch-device.raw SDL_DISKAUDIODELAY=4)

# The job controller on its own: its states, the chain, batches and Cancel,
# with stand-in programs and no window.
qm_add_test(test_job_controller OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_job_controller.cpp ${QM_STANDIN_SOURCE_DIR}/ChildProcess.h
  LIBS qm_jobs_support Qt6::Test
  DEPENDS aaccodec3 qm_standins)
