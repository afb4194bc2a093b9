# Empty compiler generated dependencies file for voice_embed_test.
# This may be replaced when dependencies are built.
