# The codec programs, aaccodec2.dll and aaccodec3.dll, run as real processes
# on fixtures that the tests write. Three executables, so that ctest -j2 can
# run them side by side.
add_library(qm_codec_fixtures STATIC codec_fixtures.cpp codec_fixtures.h)
target_include_directories(qm_codec_fixtures PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_codec_fixtures PUBLIC GTest::gtest PkgConfig::FFMPEG)
target_compile_definitions(qm_codec_fixtures PRIVATE QM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")

qm_add_test(test_decoder
  SOURCES test_decoder.cpp
  LIBS qm_codec_fixtures qm_codec_common qm_jobs_support
  DEPENDS aaccodec2 aaccodec3)

qm_add_test(test_encoder
  SOURCES test_encoder.cpp
  LIBS qm_codec_fixtures qm_jobs_support
  DEPENDS aaccodec2 aaccodec3)

qm_add_test(test_codec_roundtrip
  SOURCES test_codec_roundtrip.cpp
  LIBS qm_codec_fixtures
  DEPENDS aaccodec2 aaccodec3)

# The encoder converting many files in one run.
qm_add_test(test_encoder_batch
  SOURCES test_encoder_batch.cpp
  LIBS qm_codec_fixtures
  DEPENDS aaccodec3)

# The encoder on several cores, held against a single instance.
qm_add_test(test_parallel_encoder
  SOURCES test_parallel_encoder.cpp
  LIBS qm_codec_fixtures qm_mp3_seams
  DEPENDS aaccodec2 aaccodec3)

# Fixtures are written with designated initializers that leave the rest at
# their defaults, which is what -Wextra's missing-field-initializers flags.
foreach(t qm_codec_fixtures test_decoder test_encoder test_codec_roundtrip)
  target_compile_options(${t} PRIVATE -Wno-missing-field-initializers)
endforeach()
