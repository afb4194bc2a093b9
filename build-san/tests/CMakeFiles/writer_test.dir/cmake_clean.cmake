file(REMOVE_RECURSE
  "../bin/writer_test"
  "../bin/writer_test.pdb"
  "CMakeFiles/writer_test.dir/writer_test.cpp.o"
  "CMakeFiles/writer_test.dir/writer_test.cpp.o.d"
  "writer_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/writer_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
