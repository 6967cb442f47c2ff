# What `cmake --install` adds beside the program, its menu entry and its
# icon, and the Debian package that CPack builds from the same install rules:
#   cpack -G DEB      (from the build tree; scripts/package wraps it)
# The package installs into /usr, is named `modeler`, carries the project's
# version, and takes its Depends from the program's libraries through
# dpkg-shlibdeps.

set(MODELER_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/modeler)

# The manual page modeler(1), with the version and the installed folders
# filled in, compressed as Debian installs manual pages: gzip -9 without a
# name or a time stamp in the header, so the same page gives the same bytes.
set(MAN_PAGE ${CMAKE_BINARY_DIR}/generated/modeler.1)
configure_file(data/modeler.1.in ${MAN_PAGE} @ONLY)
# The package's changelog, in Debian's form. The project packages itself, so
# the package is a native one (no Debian revision) and its changelog is
# changelog.gz. Its top entry must be the project's version: a new version
# needs an entry that says what changed.
file(READ data/debian-changelog changelog_top LIMIT 100)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT changelog_top MATCHES "^modeler \\(${version_pattern}\\) ")
  string(REGEX REPLACE "\n.*" "" changelog_top "${changelog_top}")
  message(FATAL_ERROR "data/debian-changelog begins with the entry "
    "'${changelog_top}', not one for version ${PROJECT_VERSION}: add it at the top")
endif()
set(DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/generated/changelog)
configure_file(data/debian-changelog ${DEBIAN_CHANGELOG} COPYONLY)
find_program(GZIP gzip REQUIRED)
foreach(page IN ITEMS ${MAN_PAGE} ${DEBIAN_CHANGELOG})
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${GZIP} -9nkf ${page}
    DEPENDS ${page} VERBATIM)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${MAN_PAGE}.gz ${DEBIAN_CHANGELOG}.gz)

install(FILES ${MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/torvel-modeler.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/copyright DESTINATION ${MODELER_DOC_DIR})
install(FILES examples/wave.pos examples/bow.pos DESTINATION ${MODELER_DOC_DIR}/examples)
# The Pose menu lists these below the user's own poses; a package's data
# stays where documentation may be left out.
install(FILES examples/wave.pos examples/bow.pos
  DESTINATION ${CMAKE_INSTALL_DATADIR}/torvel-modeler/examples)
# Only the package carries the changelog: `cmake --install` leaves
# this component out unless it is asked for by name, and CPack asks below.
install(FILES ${DEBIAN_CHANGELOG}.gz DESTINATION ${MODELER_DOC_DIR}
  COMPONENT debian EXCLUDE_FROM_ALL)

# The install rules give files 0644 and the program 0755; the folders take
# the umask of the one who builds, which scripts/package sets to 022.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME modeler)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything installed by default, and the changelog.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "Seed f0c8a57b maintainers <maintainers@users.noreply.c-seed-f0c8a57b.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive modeler of a two-armed robot")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The TORVEL Modeler poses a yellow two-armed robot with 18 joints: with
sliders, by pressing on a body part in the 3-D view and dragging, or by an
animation that throws balls at it. The camera orbits, pans and zooms with
Ctrl and the mouse buttons.

Poses and the camera are saved to and read from position files (.pos),
which a file manager opens in the modeler. The scene is exported as a text
file for a separate ray tracer, and the view as a BMP or PNG picture. From
the command line it renders pictures, scene files and animation frames
without a display.")
include(CPack)
