file(REMOVE_RECURSE
  "../bin/budget_unit_test"
  "../bin/budget_unit_test.pdb"
  "CMakeFiles/budget_unit_test.dir/budget_unit_test.cpp.o"
  "CMakeFiles/budget_unit_test.dir/budget_unit_test.cpp.o.d"
  "budget_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/budget_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
