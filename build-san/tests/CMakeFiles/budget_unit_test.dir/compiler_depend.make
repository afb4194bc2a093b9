# Empty compiler generated dependencies file for budget_unit_test.
# This may be replaced when dependencies are built.
