file(REMOVE_RECURSE
  "../bin/fuzz_roundtrip"
  "../bin/fuzz_roundtrip.pdb"
  "CMakeFiles/fuzz_roundtrip.dir/fuzz_roundtrip.cpp.o"
  "CMakeFiles/fuzz_roundtrip.dir/fuzz_roundtrip.cpp.o.d"
  "CMakeFiles/fuzz_roundtrip.dir/output_folder.cpp.o"
  "CMakeFiles/fuzz_roundtrip.dir/output_folder.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_roundtrip.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
