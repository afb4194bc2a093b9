# Empty compiler generated dependencies file for quavert.
# This may be replaced when dependencies are built.
