file(REMOVE_RECURSE
  "../bin/names_unit_test"
  "../bin/names_unit_test.pdb"
  "CMakeFiles/names_unit_test.dir/names_unit_test.cpp.o"
  "CMakeFiles/names_unit_test.dir/names_unit_test.cpp.o.d"
  "names_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/names_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
