# Empty dependencies file for fuzz_roundtrip.
# This may be replaced when dependencies are built.
