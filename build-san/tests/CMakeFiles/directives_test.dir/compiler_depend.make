# Empty compiler generated dependencies file for directives_test.
# This may be replaced when dependencies are built.
