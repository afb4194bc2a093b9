file(REMOVE_RECURSE
  "bin/libquavertc.pdb"
  "bin/libquavertc.so"
  "bin/libquavertc.so.0"
  "bin/libquavertc.so.0.9.6"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavertc.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
