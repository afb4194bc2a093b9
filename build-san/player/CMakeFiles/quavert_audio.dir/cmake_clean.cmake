file(REMOVE_RECURSE
  "CMakeFiles/quavert_audio.dir/audio.cpp.o"
  "CMakeFiles/quavert_audio.dir/audio.cpp.o.d"
  "libquavert_audio.a"
  "libquavert_audio.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavert_audio.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
