# Empty compiler generated dependencies file for notes_test.
# This may be replaced when dependencies are built.
