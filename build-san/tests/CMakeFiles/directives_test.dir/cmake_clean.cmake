file(REMOVE_RECURSE
  "../bin/directives_test"
  "../bin/directives_test.pdb"
  "CMakeFiles/directives_test.dir/directives_test.cpp.o"
  "CMakeFiles/directives_test.dir/directives_test.cpp.o.d"
  "directives_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/directives_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
