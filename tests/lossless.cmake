# What a conversion carries besides the audio (tags, pictures, chapters) and
# its exact length, through the real codec programs, read back with TagLib
# and FFmpeg.
qm_add_test(test_lossless
  SOURCES test_lossless.cpp
  LIBS qm_codec_fixtures qm_tag_fixtures qm_jobs_support PkgConfig::EBUR128
  DEPENDS aaccodec2 aaccodec3)
