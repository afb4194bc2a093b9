# Empty dependencies file for save_unit_test.
# This may be replaced when dependencies are built.
