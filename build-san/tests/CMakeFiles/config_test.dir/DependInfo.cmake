
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-voices/tests/config_test.cpp" "tests/CMakeFiles/config_test.dir/config_test.cpp.o" "gcc" "tests/CMakeFiles/config_test.dir/config_test.cpp.o.d"
  "/work/wt-voices/build-san/tests/CMakeFiles/test_support.dir/cmake_pch.hxx" "tests/CMakeFiles/config_test.dir/config_test.cpp.o" "gcc" "tests/CMakeFiles/config_test.dir/config_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-voices/build-san/tests/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt-voices/build-san/CMakeFiles/quavertc.dir/DependInfo.cmake"
  "/work/wt-voices/build-san/player/CMakeFiles/quavert_player.dir/DependInfo.cmake"
  "/work/wt-voices/build-san/player/CMakeFiles/pxtone_playback.dir/DependInfo.cmake"
  "/work/wt-voices/build-san/player/CMakeFiles/quavert_vorbis.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
