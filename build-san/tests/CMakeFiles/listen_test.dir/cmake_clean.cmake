file(REMOVE_RECURSE
  "../bin/listen_test"
  "../bin/listen_test.pdb"
  "CMakeFiles/listen_test.dir/listen_test.cpp.o"
  "CMakeFiles/listen_test.dir/listen_test.cpp.o.d"
  "listen_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/listen_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
