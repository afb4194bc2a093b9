# Empty dependencies file for names_unit_test.
# This may be replaced when dependencies are built.
