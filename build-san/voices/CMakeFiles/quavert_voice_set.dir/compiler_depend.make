# Empty custom commands generated dependencies file for quavert_voice_set.
# This may be replaced when dependencies are built.
