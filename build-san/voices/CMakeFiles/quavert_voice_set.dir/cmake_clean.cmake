file(REMOVE_RECURSE
  "CMakeFiles/quavert_voice_set"
  "voices.stamp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/quavert_voice_set.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
