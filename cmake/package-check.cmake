# Read by cpack for each generator: a Debian package lives under /usr, and
# the build must have been configured for it.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package needs a build configured with -DCMAKE_INSTALL_PREFIX=/usr "
    "(this one is for ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()
