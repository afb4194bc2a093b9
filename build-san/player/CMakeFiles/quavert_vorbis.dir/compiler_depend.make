# Empty compiler generated dependencies file for quavert_vorbis.
# This may be replaced when dependencies are built.
