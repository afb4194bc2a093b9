# `cpack -G DEB` in a build folder configured for /usr
# (-DCMAKE_INSTALL_PREFIX=/usr, which puts the library in the multiarch
# folder, the configuration in /etc and gives the program no search path)
# makes a Debian package of what `cmake --install` installs there. The
# library finds its data relative to its own folder, so a build for another
# prefix cannot be packaged under /usr: cpack refuses it.
set(QUAVERT_MAINTAINER "quavert maintainers <quavert@example.org>" CACHE STRING
  "The maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME quavert)
set(CPACK_PACKAGE_VENDOR "the quavert authors")
set(CPACK_PACKAGE_CONTACT "${QUAVERT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compiler from music macro language (MML) to pxtone Collage projects")
set(CPACK_PACKAGE_DESCRIPTION "quavert turns songs written as text in a music macro language into
pxtone Collage project files (.ptcop). The package holds the console
program, the compiler library libquavertc with its C header, CMake and
pkg-config files, manual pages, the language reference and example songs
with their voices.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-check.cmake)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# --play opens SDL2 when it is asked to play; nothing else needs it.
# libvorbisfile is opened, not linked, when a song with Ogg Vorbis voices is
# heard, so the linked libraries no longer name it.
if(TARGET quavert_audio)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvorbisfile3")
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The loader's cache is brought up to date by a trigger, as Debian does it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# A Debian package carries a changelog in the Debian form; this one names
# the version and the day the build was configured.
string(TIMESTAMP QUAVERT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
quavert_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog QUAVERT_CHANGELOG)
add_custom_target(quavert_changelog ALL DEPENDS ${QUAVERT_CHANGELOG})
install(FILES ${QUAVERT_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
