# Installing: the two programs, their manual pages compressed as Debian does,
# and the licence as the package's copyright file.
set(manual_pages funnels.1 funnels-explain.1)

# Installing builds what it installs first, so that cmake --install and cpack
# work whichever preset built the tree, the example's among them: the two
# programs, into `destination`, and the documents that `docs_target` makes.
function(install_programs docs_target destination)
  install(CODE "
    execute_process(
      COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\"
              --target funnels funnels-explain ${docs_target}
      RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR \"cannot build what is to be installed\")
    endif()")
  install(TARGETS funnels funnels-explain RUNTIME DESTINATION ${destination})
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-install.cmake)
  return()
endif()

include(GNUInstallDirs)

set(compressed_pages)
foreach(page IN LISTS manual_pages)
  set(compressed ${PROJECT_BINARY_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${page} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(manual-pages ALL DEPENDS ${compressed_pages})

# The copyright file in Debian's machine-readable form: the header, then the
# licence text, each line indented, blank lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
string(REGEX REPLACE "\n $" "\n" licence "${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
file(APPEND ${PROJECT_BINARY_DIR}/copyright " ${licence}")

install_programs(manual-pages ${CMAKE_INSTALL_BINDIR})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
