file(REMOVE_RECURSE
  "../bin/sound_test"
  "../bin/sound_test.pdb"
  "CMakeFiles/sound_test.dir/sound_test.cpp.o"
  "CMakeFiles/sound_test.dir/sound_test.cpp.o.d"
  "sound_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sound_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
