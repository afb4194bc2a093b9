# Empty dependencies file for writer_test.
# This may be replaced when dependencies are built.
