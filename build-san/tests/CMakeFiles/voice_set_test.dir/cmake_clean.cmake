file(REMOVE_RECURSE
  "../bin/voice_set_test"
  "../bin/voice_set_test.pdb"
  "CMakeFiles/voice_set_test.dir/voice_set_test.cpp.o"
  "CMakeFiles/voice_set_test.dir/voice_set_test.cpp.o.d"
  "voice_set_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/voice_set_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
