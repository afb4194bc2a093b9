file(REMOVE_RECURSE
  "../bin/voice_embed_test"
  "../bin/voice_embed_test.pdb"
  "CMakeFiles/voice_embed_test.dir/voice_embed_test.cpp.o"
  "CMakeFiles/voice_embed_test.dir/voice_embed_test.cpp.o.d"
  "voice_embed_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/voice_embed_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
