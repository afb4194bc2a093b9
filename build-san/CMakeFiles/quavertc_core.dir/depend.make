# Empty dependencies file for quavertc_core.
# This may be replaced when dependencies are built.
