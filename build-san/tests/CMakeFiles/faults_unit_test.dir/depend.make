# Empty dependencies file for faults_unit_test.
# This may be replaced when dependencies are built.
