# CMake generated Testfile for 
# Source directory: /work/wt-voices
# Build directory: /work/wt-voices/build-san
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("player")
subdirs("voices")
subdirs("tests")
subdirs("fuzz")
