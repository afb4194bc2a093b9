file(REMOVE_RECURSE
  "CMakeFiles/quavert_vorbis.dir/vorbis.cpp.o"
  "CMakeFiles/quavert_vorbis.dir/vorbis.cpp.o.d"
  "libquavert_vorbis.a"
  "libquavert_vorbis.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavert_vorbis.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
