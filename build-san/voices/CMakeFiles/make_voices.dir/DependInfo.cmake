
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-voices/voices/make_voices.cpp" "voices/CMakeFiles/make_voices.dir/make_voices.cpp.o" "gcc" "voices/CMakeFiles/make_voices.dir/make_voices.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-voices/build-san/player/CMakeFiles/pxtone_playback.dir/DependInfo.cmake"
  "/work/wt-voices/build-san/player/CMakeFiles/quavert_vorbis.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
