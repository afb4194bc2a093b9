file(REMOVE_RECURSE
  "../bin/scanner_test"
  "../bin/scanner_test.pdb"
  "CMakeFiles/scanner_test.dir/scanner_test.cpp.o"
  "CMakeFiles/scanner_test.dir/scanner_test.cpp.o.d"
  "scanner_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/scanner_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
