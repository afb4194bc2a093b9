# Empty compiler generated dependencies file for quavertc.
# This may be replaced when dependencies are built.
