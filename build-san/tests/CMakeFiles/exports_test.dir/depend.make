# Empty dependencies file for exports_test.
# This may be replaced when dependencies are built.
