# Empty dependencies file for readers_unit_test.
# This may be replaced when dependencies are built.
