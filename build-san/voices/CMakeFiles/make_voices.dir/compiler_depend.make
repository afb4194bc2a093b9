# Empty compiler generated dependencies file for make_voices.
# This may be replaced when dependencies are built.
