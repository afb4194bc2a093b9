# Empty dependencies file for config_unit_test.
# This may be replaced when dependencies are built.
