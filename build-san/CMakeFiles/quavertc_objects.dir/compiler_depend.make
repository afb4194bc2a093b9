# Empty compiler generated dependencies file for quavertc_objects.
# This may be replaced when dependencies are built.
