# Empty dependencies file for commands_test.
# This may be replaced when dependencies are built.
