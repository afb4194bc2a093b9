file(REMOVE_RECURSE
  "../bin/save_unit_test"
  "../bin/save_unit_test.pdb"
  "CMakeFiles/save_unit_test.dir/save_unit_test.cpp.o"
  "CMakeFiles/save_unit_test.dir/save_unit_test.cpp.o.d"
  "save_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/save_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
