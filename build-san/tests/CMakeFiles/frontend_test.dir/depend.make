# Empty dependencies file for frontend_test.
# This may be replaced when dependencies are built.
