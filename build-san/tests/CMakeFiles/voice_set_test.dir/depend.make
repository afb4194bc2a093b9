# Empty dependencies file for voice_set_test.
# This may be replaced when dependencies are built.
