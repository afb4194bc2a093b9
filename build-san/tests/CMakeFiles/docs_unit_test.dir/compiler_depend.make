# Empty compiler generated dependencies file for docs_unit_test.
# This may be replaced when dependencies are built.
