# Empty compiler generated dependencies file for scanner_test.
# This may be replaced when dependencies are built.
