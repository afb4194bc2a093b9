file(REMOVE_RECURSE
  "../bin/exports_test"
  "../bin/exports_test.pdb"
  "CMakeFiles/exports_test.dir/exports_test.cpp.o"
  "CMakeFiles/exports_test.dir/exports_test.cpp.o.d"
  "exports_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/exports_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
