# Installing: `cmake --install` (`make install PREFIX=... DESTDIR=...`). Nothing here is a path of the build: the
# programs make the demo league under $XDG_DATA_HOME and need no file of their own, so
# the installed copies (stripped) run from any folder.
include(GNUInstallDirs)

set(VEVUZ1_PROGRAMS vevuz1 vevuz1-mkleague)
if(TARGET vevuz1-league)
  list(APPEND VEVUZ1_PROGRAMS vevuz1-league)
endif()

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

# The pages and the completions.
add_test(NAME package.man
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/man_test.sh ${CMAKE_SOURCE_DIR}/man)
if(TARGET vevuz1-league)
  set(VEVUZ1_LEAGUE_UNDER_TEST $<TARGET_FILE:vevuz1-league>)
endif()
add_test(NAME package.completion
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/completion_test.sh
          ${CMAKE_SOURCE_DIR}/completions $<TARGET_FILE:vevuz1> $<TARGET_FILE:vevuz1-mkleague>
          ${VEVUZ1_LEAGUE_UNDER_TEST})
set_tests_properties(package.man package.completion PROPERTIES SKIP_RETURN_CODE 77)
