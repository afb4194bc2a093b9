file(REMOVE_RECURSE
  "../bin/commands_test"
  "../bin/commands_test.pdb"
  "CMakeFiles/commands_test.dir/commands_test.cpp.o"
  "CMakeFiles/commands_test.dir/commands_test.cpp.o.d"
  "commands_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/commands_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
