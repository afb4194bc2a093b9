# Empty compiler generated dependencies file for voice_tables_test.
# This may be replaced when dependencies are built.
