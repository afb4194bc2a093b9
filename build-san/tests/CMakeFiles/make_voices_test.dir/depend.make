# Empty dependencies file for make_voices_test.
# This may be replaced when dependencies are built.
