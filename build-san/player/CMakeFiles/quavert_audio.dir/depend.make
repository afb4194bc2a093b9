# Empty dependencies file for quavert_audio.
# This may be replaced when dependencies are built.
