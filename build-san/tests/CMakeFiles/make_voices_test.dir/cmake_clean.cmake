file(REMOVE_RECURSE
  "../bin/make_voices_test"
  "../bin/make_voices_test.pdb"
  "CMakeFiles/make_voices_test.dir/make_voices_test.cpp.o"
  "CMakeFiles/make_voices_test.dir/make_voices_test.cpp.o.d"
  "make_voices_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_voices_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
