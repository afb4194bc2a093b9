file(REMOVE_RECURSE
  "../bin/frontend_test"
  "../bin/frontend_test.pdb"
  "CMakeFiles/frontend_test.dir/frontend_test.cpp.o"
  "CMakeFiles/frontend_test.dir/frontend_test.cpp.o.d"
  "frontend_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/frontend_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
