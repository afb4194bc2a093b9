#----------------------------------------------------------------
# Generated CMake target import file for configuration "RelWithDebInfo".
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "quavert::quavert" for configuration "RelWithDebInfo"
set_property(TARGET quavert::quavert APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(quavert::quavert PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/bin/quavert"
  )

list(APPEND _cmake_import_check_targets quavert::quavert )
list(APPEND _cmake_import_check_files_for_quavert::quavert "${_IMPORT_PREFIX}/bin/quavert" )

# Import target "quavert::quavertc" for configuration "RelWithDebInfo"
set_property(TARGET quavert::quavertc APPEND PROPERTY IMPORTED_CONFIGURATIONS RELWITHDEBINFO)
set_target_properties(quavert::quavertc PROPERTIES
  IMPORTED_LOCATION_RELWITHDEBINFO "${_IMPORT_PREFIX}/lib/libquavertc.so.0.9.6"
  IMPORTED_SONAME_RELWITHDEBINFO "libquavertc.so.0"
  )

list(APPEND _cmake_import_check_targets quavert::quavertc )
list(APPEND _cmake_import_check_files_for_quavert::quavertc "${_IMPORT_PREFIX}/lib/libquavertc.so.0.9.6" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
