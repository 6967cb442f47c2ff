# What `cmake --install` adds beside the program, its menu entry and its
# icons, and the Debian package that CPack builds from the same install
# rules:
#   cpack -G DEB      (from the build tree; scripts/package wraps it)
# The package, torvel-modeler, installs the command `modeler` into /usr,
# carries the project's version, and takes its Depends from the program's
# libraries through dpkg-shlibdeps.

# Who answers for the package: its Maintainer field, the changelog's
# signature and the copyright file's contact. A distributor who builds it
# puts their own here: -DMODELER_PACKAGE_MAINTAINER="Name <address>".
set(MODELER_PACKAGE_MAINTAINER "TORVEL Modeler maintainers <maintainers@torvel-modeler.org>"
  CACHE STRING "The package's maintainer, as \"Name <address>\"")
set(MODELER_PACKAGE_NAME torvel-modeler)
set(MODELER_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${MODELER_PACKAGE_NAME})

# The package's changelog, in Debian's form. The project packages itself, so
# the package is a native one (no Debian revision) and its changelog is
# changelog.gz. Its top entry must be the project's version: a new version
# needs an entry that says what changed. The date of that entry is the
# time of every file in the package (see SOURCE_DATE_EPOCH below).
file(READ data/debian-changelog.in changelog_top LIMIT 100)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT changelog_top MATCHES "^${MODELER_PACKAGE_NAME} \\(${version_pattern}\\) ")
  string(REGEX REPLACE "\n.*" "" changelog_top "${changelog_top}")
  message(FATAL_ERROR "data/debian-changelog.in begins with the entry "
    "'${changelog_top}', not one for ${MODELER_PACKAGE_NAME} ${PROJECT_VERSION}: add it at the top")
endif()
file(STRINGS data/debian-changelog.in signature REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*  " "" release_date "${signature}")
execute_process(COMMAND date -u -d "${release_date}" +%s OUTPUT_VARIABLE MODELER_RELEASE_EPOCH
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "@${MODELER_RELEASE_EPOCH}" +%Y-%m-%d OUTPUT_VARIABLE MODELER_RELEASE_DATE
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/generated/changelog)
configure_file(data/debian-changelog.in ${DEBIAN_CHANGELOG} @ONLY)
set(COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/generated/copyright)
configure_file(data/copyright.in ${COPYRIGHT_FILE} @ONLY)
set(METAINFO_FILE ${CMAKE_BINARY_DIR}/generated/org.torvel.modeler.metainfo.xml)
configure_file(data/torvel-modeler.metainfo.xml ${METAINFO_FILE} @ONLY)

# The manual page as the build tree's tests read it, with the configured
# prefix; the installed one is filled in again with the prefix of the
# install (cmake/InstallManPage.cmake).
set(MAN_PAGE ${CMAKE_BINARY_DIR}/generated/modeler.1)
configure_file(data/modeler.1.in ${MAN_PAGE} @ONLY)

find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${DEBIAN_CHANGELOG}.gz
  COMMAND ${GZIP} -9nkf ${DEBIAN_CHANGELOG}
  DEPENDS ${DEBIAN_CHANGELOG} VERBATIM)

# The icon at the sizes desktops look for first, drawn from the SVG.
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/generated/icons/${size}x${size}/torvel-modeler.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_SOURCE_DIR}/data/torvel-modeler.svg
    DEPENDS data/torvel-modeler.svg VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(install_files ALL DEPENDS ${DEBIAN_CHANGELOG}.gz ${icon_pngs})

install(CODE "
  set(MAN_PAGE_SOURCE \"${CMAKE_CURRENT_SOURCE_DIR}/data/modeler.1.in\")
  set(MAN_PAGE_WORK \"${CMAKE_BINARY_DIR}/generated/installed\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(MODELER_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(MODELER_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(MODELER_PACKAGE_NAME \"${MODELER_PACKAGE_NAME}\")
  set(GZIP \"${GZIP}\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallManPage.cmake\")")
install(FILES data/torvel-modeler.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${COPYRIGHT_FILE} DESTINATION ${MODELER_DOC_DIR})
install(FILES examples/wave.pos examples/bow.pos examples/wave.anim DESTINATION ${MODELER_DOC_DIR}/examples)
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
set(CPACK_PACKAGE_NAME ${MODELER_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The install runs with the prefix /usr into a staging folder (DESTDIR), so
# that what is filled in at install time, the manual page's folders, names
# /usr and not the staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
# Everything installed by default, and the changelog.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MODELER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The README's films are joined from the frames with ffmpeg.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ffmpeg)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive modeler of a two-armed robot")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The TORVEL Modeler poses a yellow two-armed robot with 18 joints: with
sliders, by pressing on a body part in the 3-D view and dragging, or by an
animation that throws balls at it. The camera orbits, pans and zooms with
Ctrl and the mouse buttons.

Poses and the camera are saved to and read from position files (.pos),
which a file manager opens in the modeler. The scene is exported as a text
file for a separate ray tracer, and the view as a BMP or PNG picture.
Keyed animations become films, MP4, WebM, GIF or APNG videos (with a
transparent background in WebM and APNG) or numbered frames, from the
window or from the command line, which renders pictures, scene files and
films without a display.")
# Reproducible: every time in the package is the changelog's date, so two
# builds of the same source give the same bytes. CPack reads the time from
# SOURCE_DATE_EPOCH; a caller's own value wins.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/generated/CPackTimes.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${MODELER_RELEASE_EPOCH})\nendif()\n")
include(CPack)
