file(REMOVE_RECURSE
  "../bin/repeats_test"
  "../bin/repeats_test.pdb"
  "CMakeFiles/repeats_test.dir/repeats_test.cpp.o"
  "CMakeFiles/repeats_test.dir/repeats_test.cpp.o.d"
  "repeats_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/repeats_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
