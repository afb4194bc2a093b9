# Empty dependencies file for fuzz_compile.
# This may be replaced when dependencies are built.
