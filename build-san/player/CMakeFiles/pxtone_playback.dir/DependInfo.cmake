
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/shared/third_party/libpxtone/src/pxtnData.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnData.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnData.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnDelay.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnDelay.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnDelay.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnError.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnError.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnError.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnEvelist.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnEvelist.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnEvelist.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnMaster.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnMaster.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnMaster.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnMem.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnMem.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnMem.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnOverDrive.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnOverDrive.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnOverDrive.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_Frequency.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Frequency.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Frequency.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_Noise.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Noise.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Noise.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_NoiseBuilder.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_NoiseBuilder.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_NoiseBuilder.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_Oggv.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Oggv.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Oggv.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_Oscillator.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Oscillator.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_Oscillator.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnPulse_PCM.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_PCM.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnPulse_PCM.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnService.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnService.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnService.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnService_moo.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnService_moo.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnService_moo.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnText.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnText.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnText.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnUnit.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnUnit.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnUnit.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnWoice.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoice.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoice.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnWoicePTV.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoicePTV.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoicePTV.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtnWoice_io.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoice_io.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnWoice_io.cpp.o.d"
  "/work/shared/third_party/libpxtone/src/pxtoneNoise.cpp" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtoneNoise.cpp.o" "gcc" "player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtoneNoise.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt-voices/build-san/player/CMakeFiles/quavert_vorbis.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
