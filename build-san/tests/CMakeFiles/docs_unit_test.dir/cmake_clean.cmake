file(REMOVE_RECURSE
  "../bin/docs_unit_test"
  "../bin/docs_unit_test.pdb"
  "CMakeFiles/docs_unit_test.dir/docs_unit_test.cpp.o"
  "CMakeFiles/docs_unit_test.dir/docs_unit_test.cpp.o.d"
  "docs_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/docs_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
