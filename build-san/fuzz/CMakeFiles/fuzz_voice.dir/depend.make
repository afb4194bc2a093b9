# Empty dependencies file for fuzz_voice.
# This may be replaced when dependencies are built.
