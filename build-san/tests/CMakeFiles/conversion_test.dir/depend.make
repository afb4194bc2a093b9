# Empty dependencies file for conversion_test.
# This may be replaced when dependencies are built.
