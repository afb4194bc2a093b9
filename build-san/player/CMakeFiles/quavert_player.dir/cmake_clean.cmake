file(REMOVE_RECURSE
  "CMakeFiles/quavert_player.dir/render.cpp.o"
  "CMakeFiles/quavert_player.dir/render.cpp.o.d"
  "CMakeFiles/quavert_player.dir/wave.cpp.o"
  "CMakeFiles/quavert_player.dir/wave.cpp.o.d"
  "libquavert_player.a"
  "libquavert_player.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavert_player.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
