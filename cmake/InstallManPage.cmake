# Run by `cmake --install` and by CPack (install(CODE) in Packaging.cmake):
# fills the manual page in with the folders it is being installed under,
# so that every path it names is one this install puts there (/usr for the
# package, ~/.local for `cmake --install build --prefix ~/.local`), then
# installs it gzip'd as Debian installs manual pages: gzip -9 with no name
# and no time in the header, so the same page gives the same bytes.
#
# Set before including: MAN_PAGE_SOURCE, MAN_PAGE_WORK (a folder of the
# build tree), PROJECT_VERSION, MODELER_DATADIR, MODELER_MANDIR (relative
# to the prefix) and GZIP.
set(CMAKE_INSTALL_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${MODELER_DATADIR}")
set(page "${MAN_PAGE_WORK}/modeler.1")
configure_file("${MAN_PAGE_SOURCE}" "${page}" @ONLY)
execute_process(COMMAND "${GZIP}" -9nkf "${page}" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${MODELER_MANDIR}/man1" TYPE FILE FILES "${page}.gz")
