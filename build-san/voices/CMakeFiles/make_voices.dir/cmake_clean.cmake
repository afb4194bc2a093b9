file(REMOVE_RECURSE
  "CMakeFiles/make_voices.dir/make_voices.cpp.o"
  "CMakeFiles/make_voices.dir/make_voices.cpp.o.d"
  "make_voices"
  "make_voices.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_voices.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
