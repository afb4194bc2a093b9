file(REMOVE_RECURSE
  "../bin/events_unit_test"
  "../bin/events_unit_test.pdb"
  "CMakeFiles/events_unit_test.dir/events_unit_test.cpp.o"
  "CMakeFiles/events_unit_test.dir/events_unit_test.cpp.o.d"
  "events_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/events_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
