# What `cmake --install` puts where: the program, the library with its one
# public header, the files that let other builds find the library (a CMake
# package and a pkg-config file), the manual pages, the documentation with
# the example songs, and the example voices and the voice set as a voice
# folder of the system.
include(CMakePackageConfigHelpers)

install(TARGETS quavert quavertc EXPORT quavertTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quavert)

set(QUAVERT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/quavert)
install(EXPORT quavertTargets NAMESPACE quavert:: FILE quavertTargets.cmake
  DESTINATION ${QUAVERT_CMAKE_DIR})
configure_package_config_file(cmake/quavertConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/quavertConfig.cmake INSTALL_DESTINATION ${QUAVERT_CMAKE_DIR})
# The soname stays while the major version does, so does the promise here.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/quavertConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quavertConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/quavertConfigVersion.cmake DESTINATION ${QUAVERT_CMAKE_DIR})

# The pkg-config file finds its prefix from its own folder, so that an
# installed tree can be moved or unpacked anywhere.
set(QUAVERT_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QUAVERT_PC_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${QUAVERT_PC_DIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUAVERT_PC_TO_PREFIX "${QUAVERT_PC_TO_PREFIX}")
configure_file(cmake/quavertc.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quavertc.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quavertc.pc DESTINATION ${QUAVERT_PC_DIR})

# The manual pages go in compressed, as Debian has them (man reads them so
# everywhere).
set(QUAVERT_GZIP_DIR ${CMAKE_CURRENT_BINARY_DIR}/compressed)
function(quavert_gzip source out)
  get_filename_component(name ${source} NAME)
  set(gz ${QUAVERT_GZIP_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUAVERT_GZIP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${QUAVERT_GZIP_DIR}/${name}
    COMMAND gzip -9nf ${QUAVERT_GZIP_DIR}/${name}
    DEPENDS ${source} VERBATIM)
  set(${out} ${gz} PARENT_SCOPE)
endfunction()
quavert_gzip(${PROJECT_SOURCE_DIR}/docs/quavert.1 QUAVERT_MAN1)
quavert_gzip(${PROJECT_SOURCE_DIR}/docs/quavertc.3 QUAVERT_MAN3)
add_custom_target(quavert_manual_pages ALL DEPENDS ${QUAVERT_MAN1} ${QUAVERT_MAN3})
install(FILES ${QUAVERT_MAN1} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUAVERT_MAN3} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)

# The language server beside the program, with its page, where it is built.
if(TARGET quavert-lsp)
  install(TARGETS quavert-lsp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  quavert_gzip(${PROJECT_SOURCE_DIR}/docs/quavert-lsp.1 QUAVERT_LSP_MAN1)
  add_custom_target(quavert_lsp_manual_page ALL DEPENDS ${QUAVERT_LSP_MAN1})
  install(FILES ${QUAVERT_LSP_MAN1} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES README.md LICENSE docs/language.md docs/library.md docs/voices.md docs/editors.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence once more in the form Debian tools read.
install(FILES cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The songs with their voices and a commented configuration file; not what
# compiling or rendering them left beside them.
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  REGEX "examples/[^/]*\\.(ptcop|wav)$" EXCLUDE)
# The example voices, found by name from any song once installed.
install(DIRECTORY examples/voices/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quavert/voice)
# The voice set's files, where it is built; after the example voices, so
# that its snare.ptnoise is the one found by name (the example songs name
# theirs by its path).
if(TARGET quavert_voice_set)
  install(FILES ${QUAVERT_VOICE_SET_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quavert/voice)
endif()
