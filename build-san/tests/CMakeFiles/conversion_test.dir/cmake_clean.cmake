file(REMOVE_RECURSE
  "../bin/conversion_test"
  "../bin/conversion_test.pdb"
  "CMakeFiles/conversion_test.dir/conversion_test.cpp.o"
  "CMakeFiles/conversion_test.dir/conversion_test.cpp.o.d"
  "conversion_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/conversion_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
