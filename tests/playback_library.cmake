# The playback library, through the shared library itself; the wrong-version
# stand-in is loaded by its path at run time.
qm_add_test(test_playback_library
  SOURCES test_playback_library.cpp
  LIBS aaccodec1 PkgConfig::SNDFILE
  DEPENDS aaccodec1_wrongversion)
