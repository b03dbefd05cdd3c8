# The user's choices and the preferences dialog that edits them. The dialog's
# source lives in app/ with the window, but it builds apart from the window so
# that its tests need neither the window nor the playback library.
include_guard(GLOBAL)

add_library(qm_settings STATIC
  ${PROJECT_SOURCE_DIR}/settings/Settings.h
  ${PROJECT_SOURCE_DIR}/settings/Settings.cpp)
target_include_directories(qm_settings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_settings PUBLIC Qt6::Core)

add_library(qm_preferences STATIC
  ${PROJECT_SOURCE_DIR}/app/Preferences.h
  ${PROJECT_SOURCE_DIR}/app/Preferences.cpp)
set_target_properties(qm_preferences PROPERTIES AUTOMOC ON)
target_link_libraries(qm_preferences PUBLIC qm_settings Qt6::Widgets)
