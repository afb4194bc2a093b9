file(REMOVE_RECURSE
  "../bin/notes_test"
  "../bin/notes_test.pdb"
  "CMakeFiles/notes_test.dir/notes_test.cpp.o"
  "CMakeFiles/notes_test.dir/notes_test.cpp.o.d"
  "notes_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/notes_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
