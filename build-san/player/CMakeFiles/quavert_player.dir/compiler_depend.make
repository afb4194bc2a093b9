# Empty compiler generated dependencies file for quavert_player.
# This may be replaced when dependencies are built.
