# Empty compiler generated dependencies file for pxtone_playback.
# This may be replaced when dependencies are built.
