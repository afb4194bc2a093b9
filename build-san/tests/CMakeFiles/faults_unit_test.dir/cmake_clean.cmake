file(REMOVE_RECURSE
  "../bin/faults_unit_test"
  "../bin/faults_unit_test.pdb"
  "CMakeFiles/faults_unit_test.dir/faults_unit_test.cpp.o"
  "CMakeFiles/faults_unit_test.dir/faults_unit_test.cpp.o.d"
  "faults_unit_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/faults_unit_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
