file(REMOVE_RECURSE
  "../bin/fuzz_voice"
  "../bin/fuzz_voice.pdb"
  "CMakeFiles/fuzz_voice.dir/fuzz_voice.cpp.o"
  "CMakeFiles/fuzz_voice.dir/fuzz_voice.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_voice.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
