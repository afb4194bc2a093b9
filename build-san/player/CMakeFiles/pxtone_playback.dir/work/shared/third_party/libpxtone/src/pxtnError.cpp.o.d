player/CMakeFiles/pxtone_playback.dir/work/shared/third_party/libpxtone/src/pxtnError.cpp.o: \
  /usr/lib/llvm-14/lib/clang/14.0.6/share/asan_ignorelist.txt \
  /work/shared/third_party/libpxtone/src/pxtnError.cpp \
  /work/shared/third_party/libpxtone/src/./pxtnError.h
