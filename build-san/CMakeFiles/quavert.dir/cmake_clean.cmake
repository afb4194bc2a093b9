file(REMOVE_RECURSE
  "CMakeFiles/quavert.dir/frontend/console.cpp.o"
  "CMakeFiles/quavert.dir/frontend/console.cpp.o.d"
  "CMakeFiles/quavert.dir/frontend/encoding.cpp.o"
  "CMakeFiles/quavert.dir/frontend/encoding.cpp.o.d"
  "CMakeFiles/quavert.dir/frontend/listen.cpp.o"
  "CMakeFiles/quavert.dir/frontend/listen.cpp.o.d"
  "CMakeFiles/quavert.dir/frontend/main.cpp.o"
  "CMakeFiles/quavert.dir/frontend/main.cpp.o.d"
  "bin/quavert"
  "bin/quavert.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavert.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
