file(REMOVE_RECURSE
  "libquavertc_core.a"
  "libquavertc_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quavertc_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
