# Empty compiler generated dependencies file for repeats_test.
# This may be replaced when dependencies are built.
