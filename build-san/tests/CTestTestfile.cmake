# CMake generated Testfile for 
# Source directory: /work/wt-voices/tests
# Build directory: /work/wt-voices/build-san/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-voices/build-san/tests/budget_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/commands_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/config_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/config_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/conversion_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/conversion_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/directives_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/docs_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/events_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/exports_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/faults_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/frontend_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/listen_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/make_voices_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/names_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/notes_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/readers_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/repeats_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/save_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/scanner_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/sound_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/voice_embed_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/voice_embed_unit_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/voice_set_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/voice_tables_test[1]_include.cmake")
include("/work/wt-voices/build-san/tests/writer_test[1]_include.cmake")
