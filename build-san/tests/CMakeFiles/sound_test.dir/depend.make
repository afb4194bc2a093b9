# Empty dependencies file for sound_test.
# This may be replaced when dependencies are built.
