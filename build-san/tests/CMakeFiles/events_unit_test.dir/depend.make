# Empty dependencies file for events_unit_test.
# This may be replaced when dependencies are built.
