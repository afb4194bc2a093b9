file(REMOVE_RECURSE
  "../bin/conversion_unit_test"
  "../bin/conversion_unit_test.pdb"
  "CMakeFiles/conversion_unit_test.dir/conversion_unit_test.cpp.o"
  "CMakeFiles/conversion_unit_test.dir/conversion_unit_test.cpp.o.d"
  "conversion_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/conversion_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
