file(REMOVE_RECURSE
  "../bin/config_test"
  "../bin/config_test.pdb"
  "CMakeFiles/config_test.dir/config_test.cpp.o"
  "CMakeFiles/config_test.dir/config_test.cpp.o.d"
  "config_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/config_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
