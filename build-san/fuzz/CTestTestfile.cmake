# CMake generated Testfile for 
# Source directory: /work/wt-voices/fuzz
# Build directory: /work/wt-voices/build-san/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
