file(REMOVE_RECURSE
  "../bin/readers_unit_test"
  "../bin/readers_unit_test.pdb"
  "CMakeFiles/readers_unit_test.dir/readers_unit_test.cpp.o"
  "CMakeFiles/readers_unit_test.dir/readers_unit_test.cpp.o.d"
  "readers_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/readers_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
