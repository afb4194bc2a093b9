# Empty dependencies file for listen_test.
# This may be replaced when dependencies are built.
