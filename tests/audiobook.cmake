# Books in the player: chapters, speed, level, kept places and the media
# controls, on a private bus; the fixtures are made with FFmpeg's libraries.
qm_add_dbus_test(test_audiobook SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_audiobook.cpp ${CMAKE_CURRENT_LIST_DIR}/MprisClient.h
  LIBS quavermill_core aaccodec1 Qt6::DBus Qt6::Test PkgConfig::FFMPEG PkgConfig::SNDFILE)
