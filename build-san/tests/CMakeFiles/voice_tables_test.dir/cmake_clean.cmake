file(REMOVE_RECURSE
  "../bin/voice_tables_test"
  "../bin/voice_tables_test.pdb"
  "CMakeFiles/voice_tables_test.dir/voice_tables_test.cpp.o"
  "CMakeFiles/voice_tables_test.dir/voice_tables_test.cpp.o.d"
  "voice_tables_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/voice_tables_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
