# The pxtone playback library: its public repository, the commit quavert is
# built against, and its sources, for the player and for the browser build.
# Offline machines point CMake's standard override at a copy of that
# commit's tree: -DFETCHCONTENT_SOURCE_DIR_PXTONE=/path/to/libpxtone
include(FetchContent)
set(PXTONE_REPOSITORY https://github.com/Wohlstand/libpxtone.git)
set(PXTONE_COMMIT dec7b6015a3f2736603d02bfb5e4b9bd453fc41c)
FetchContent_Declare(pxtone GIT_REPOSITORY ${PXTONE_REPOSITORY} GIT_TAG ${PXTONE_COMMIT})

# The files of its playback library, relative to its src folder, without
# the .cpp extension.
set(PXTONE_FILES pxtnData pxtnDelay pxtnError pxtnEvelist pxtnMaster pxtnMem pxtnOverDrive
  pxtnPulse_Frequency pxtnPulse_Noise pxtnPulse_NoiseBuilder pxtnPulse_Oggv pxtnPulse_Oscillator
  pxtnPulse_PCM pxtnService pxtnService_moo pxtnText pxtnUnit pxtnWoice pxtnWoice_io pxtnWoicePTV
  pxtoneNoise)
