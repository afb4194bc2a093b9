
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt-voices/compiler/api.cpp" "CMakeFiles/quavertc_objects.dir/compiler/api.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/api.cpp.o.d"
  "/work/wt-voices/compiler/commands.cpp" "CMakeFiles/quavertc_objects.dir/compiler/commands.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/commands.cpp.o.d"
  "/work/wt-voices/compiler/compile.cpp" "CMakeFiles/quavertc_objects.dir/compiler/compile.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/compile.cpp.o.d"
  "/work/wt-voices/compiler/cp932_table.cpp" "CMakeFiles/quavertc_objects.dir/compiler/cp932_table.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/cp932_table.cpp.o.d"
  "/work/wt-voices/compiler/directives.cpp" "CMakeFiles/quavertc_objects.dir/compiler/directives.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/directives.cpp.o.d"
  "/work/wt-voices/compiler/events.cpp" "CMakeFiles/quavertc_objects.dir/compiler/events.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/events.cpp.o.d"
  "/work/wt-voices/compiler/exports.cpp" "CMakeFiles/quavertc_objects.dir/compiler/exports.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/exports.cpp.o.d"
  "/work/wt-voices/compiler/ini.cpp" "CMakeFiles/quavertc_objects.dir/compiler/ini.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/ini.cpp.o.d"
  "/work/wt-voices/compiler/interpreter.cpp" "CMakeFiles/quavertc_objects.dir/compiler/interpreter.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/interpreter.cpp.o.d"
  "/work/wt-voices/compiler/log.cpp" "CMakeFiles/quavertc_objects.dir/compiler/log.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/log.cpp.o.d"
  "/work/wt-voices/compiler/notes.cpp" "CMakeFiles/quavertc_objects.dir/compiler/notes.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/notes.cpp.o.d"
  "/work/wt-voices/compiler/numbers.cpp" "CMakeFiles/quavertc_objects.dir/compiler/numbers.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/numbers.cpp.o.d"
  "/work/wt-voices/compiler/platform.cpp" "CMakeFiles/quavertc_objects.dir/compiler/platform.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/platform.cpp.o.d"
  "/work/wt-voices/compiler/repeats.cpp" "CMakeFiles/quavertc_objects.dir/compiler/repeats.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/repeats.cpp.o.d"
  "/work/wt-voices/compiler/scanner.cpp" "CMakeFiles/quavertc_objects.dir/compiler/scanner.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/scanner.cpp.o.d"
  "/work/wt-voices/compiler/stream.cpp" "CMakeFiles/quavertc_objects.dir/compiler/stream.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/stream.cpp.o.d"
  "/work/wt-voices/compiler/text.cpp" "CMakeFiles/quavertc_objects.dir/compiler/text.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/text.cpp.o.d"
  "/work/wt-voices/compiler/voices.cpp" "CMakeFiles/quavertc_objects.dir/compiler/voices.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/voices.cpp.o.d"
  "/work/wt-voices/compiler/writer.cpp" "CMakeFiles/quavertc_objects.dir/compiler/writer.cpp.o" "gcc" "CMakeFiles/quavertc_objects.dir/compiler/writer.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
