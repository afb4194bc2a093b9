file(REMOVE_RECURSE
  "../bin/fuzz_compile"
  "../bin/fuzz_compile.pdb"
  "CMakeFiles/fuzz_compile.dir/fuzz_compile.cpp.o"
  "CMakeFiles/fuzz_compile.dir/fuzz_compile.cpp.o.d"
  "CMakeFiles/fuzz_compile.dir/output_folder.cpp.o"
  "CMakeFiles/fuzz_compile.dir/output_folder.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_compile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
