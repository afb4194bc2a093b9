file(REMOVE_RECURSE
  "../bin/config_unit_test"
  "../bin/config_unit_test.pdb"
  "CMakeFiles/config_unit_test.dir/config_unit_test.cpp.o"
  "CMakeFiles/config_unit_test.dir/config_unit_test.cpp.o.d"
  "config_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/config_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
