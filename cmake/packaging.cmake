# Installing and packaging: `cmake --install` (`make install PREFIX=... DESTDIR=...`) and
# the Debian package of `make package` (CPack). Nothing here is a path of the build: the
# programs make the demo league under $XDG_DATA_HOME and need no file of their own, so
# the installed copies (stripped) run from any folder.
include(GNUInstallDirs)

set(VEVUZ1_PROGRAMS vevuz1 vevuz1-league vevuz1-mkleague)

install(TARGETS ${VEVUZ1_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Each program's manual page and bash completion (bash-completion loads a command's file
# from its completions folder the first time the command is completed). The pages go in
# compressed, as Debian has them; gzip -n leaves out the name and time, so the same pages
# make the same package.
set(VEVUZ1_PACKED_DIR ${CMAKE_BINARY_DIR}/packed)
set(VEVUZ1_PACKED)
function(vevuz1_packed source packed)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEVUZ1_PACKED_DIR}
    COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${source} ${packed}
    DEPENDS ${source} VERBATIM)
  set(VEVUZ1_PACKED ${VEVUZ1_PACKED} ${packed} PARENT_SCOPE)
endfunction()
foreach(program ${VEVUZ1_PROGRAMS})
  vevuz1_packed(${CMAKE_SOURCE_DIR}/man/${program}.1 ${VEVUZ1_PACKED_DIR}/${program}.1.gz)
  install(FILES ${VEVUZ1_PACKED_DIR}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/completions/${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()
vevuz1_packed(${CMAKE_SOURCE_DIR}/packaging/changelog ${VEVUZ1_PACKED_DIR}/changelog.gz)
add_custom_target(vevuz1_packed ALL DEPENDS ${VEVUZ1_PACKED})

# The documentation, with docs/ kept as a folder so that the README's links hold.
file(GLOB VEVUZ1_DOCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${VEVUZ1_PACKED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${VEVUZ1_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: vevuz1_1.90_amd64.deb in the build folder.
set(VEVUZ1_PACKAGE_MAINTAINER
    "vevuz1 maintainers <maintainers@users.noreply.c-seed-d1da6360.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME vevuz1)
set(CPACK_PACKAGE_CONTACT ${VEVUZ1_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reports of a youth sports league's records")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The reports program of a youth sports league's record-keeping suite: a\n"
    "full-screen 80 x 25 terminal program, driven by keyboard and mouse, that reads\n"
    "the league's data files (players, adults, sponsors, the charter) and prints\n"
    "master listings, phonebooks with money totals, a voting ballot, mailing\n"
    "labels, batting and pitching leaderboards and forms, to a printer, a CUPS\n"
    "queue, a PDF file or a screen viewer, from the menus or from the command line.\n"
    "vevuz1-league brings a league's records in from spreadsheet CSV files and\n"
    "takes them out again; vevuz1-mkleague writes a made-up league to try it on.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# What some printers use and the dependencies computed from the linked libraries cannot
# see: libcups is loaded when a CUPS queue is first used (without it such a printer is not
# ready and the printer log says why), libharu, zlib and fontconfig when a PDF is first made, and
# the PDF printer embeds DejaVu Sans Mono for the characters Courier lacks (without one of
# these such a report says what to install).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2, libhpdf-2.3.0, libfontconfig1, zlib1g, fonts-dejavu-core")
include(CPack)

# The installed programs on their own, the pages and the completions.
add_test(NAME package.man
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/man_test.sh ${CMAKE_SOURCE_DIR}/man
          -- $<TARGET_FILE:vevuz1> $<TARGET_FILE:vevuz1-mkleague> $<TARGET_FILE:vevuz1-league>)
add_test(NAME package.completion
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/completion_test.sh
          ${CMAKE_SOURCE_DIR}/completions $<TARGET_FILE:vevuz1> $<TARGET_FILE:vevuz1-mkleague>
          $<TARGET_FILE:vevuz1-league>)
# A sanitized build keeps its source paths for the sanitizers' reports and is never
# packaged; its test run leaves the package out.
string(JOIN " " VEVUZ1_PROGRAM_WORDS ${VEVUZ1_PROGRAMS})
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  add_test(NAME package.deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_test.sh ${CMAKE_BINARY_DIR}
            "${VEVUZ1_PROGRAM_WORDS}" ${CMAKE_CPACK_COMMAND})
  set_tests_properties(package.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
set_tests_properties(package.man package.completion PROPERTIES SKIP_RETURN_CODE 77)
