# Installing: the programs, their manual pages and the changelog compressed
# as Debian does, the licence as the package's copyright file, and the
# package's lintian overrides.
set(programs funnels funnels-explain funnels-check-testlib funnels-check-cms funnels-check-kattis)
set(manual_pages funnels.1 funnels-explain.1 funnels-check-testlib.1 funnels-check-cms.1
  funnels-check-kattis.1)

# Installing builds what it installs first, so that cmake --install and cpack
# work whichever preset built the tree, the example's among them: the
# programs, into `destination`, and the documents that `docs_target` makes.
function(install_programs docs_target destination)
  install(CODE "
    execute_process(
      COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\"
              --target ${programs} ${docs_target}
      RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR \"cannot build what is to be installed\")
    endif()")
  install(TARGETS ${programs} RUNTIME DESTINATION ${destination})
endfunction()

# The page (web/): static files that the web preset builds into
# build/web/page; the native builds install and package that folder.
set(FUNNELS_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web/page CACHE PATH
  "The page's folder, as the web preset builds it, to install and package")
function(install_page destination)
  install(CODE "
    if(NOT EXISTS \"${FUNNELS_PAGE_DIR}/index.html\")
      message(WARNING \"the page is not built, so not installed: cmake --workflow --preset web\")
    endif()")
  install(DIRECTORY ${FUNNELS_PAGE_DIR}/ DESTINATION ${destination} OPTIONAL)
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-install.cmake)
  return()
endif()

include(GNUInstallDirs)

# A document compressed as Debian does: at the most, without a time stamp.
set(compressed_documents)
function(compress source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  set(compressed_documents ${compressed_documents} ${output} PARENT_SCOPE)
endfunction()

foreach(page IN LISTS manual_pages)
  compress(${PROJECT_SOURCE_DIR}/${page} ${PROJECT_BINARY_DIR}/${page}.gz)
endforeach()
set(compressed_pages ${compressed_documents})
# A native package's changelog, which Debian keeps as changelog.gz.
compress(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(compressed-documents ALL DEPENDS ${compressed_documents})

# A licence text as a copyright file holds it: each line indented, blank
# lines as " .".
function(debian_licence_text file variable)
  file(READ ${file} text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  string(REGEX REPLACE "\n $" "\n" text "${text}")
  set(${variable} " ${text}" PARENT_SCOPE)
endfunction()

# The copyright file in Debian's machine-readable form: the header, then the
# licence text.
debian_licence_text(${PROJECT_SOURCE_DIR}/LICENSE licence)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
file(APPEND ${PROJECT_BINARY_DIR}/copyright "${licence}")
# The page carries Graphviz and Expat in viz-js's bundle: their stanzas, and
# Graphviz's licence in full.
file(READ ${CMAKE_CURRENT_LIST_DIR}/copyright-page.in page_stanzas)
file(APPEND ${PROJECT_BINARY_DIR}/copyright "${page_stanzas}")
file(READ ${PROJECT_SOURCE_DIR}/web/licences/Graphviz-EPL-1.0.txt epl)
string(REGEX REPLACE "^.*\n(Eclipse Public License - v 1.0)" "\\1" epl "${epl}")
file(WRITE ${PROJECT_BINARY_DIR}/EPL-1.0.txt "${epl}")
debian_licence_text(${PROJECT_BINARY_DIR}/EPL-1.0.txt epl)
file(APPEND ${PROJECT_BINARY_DIR}/copyright "\nLicense: EPL-1.0\n${epl}")

install_programs(compressed-documents ${CMAKE_INSTALL_BINDIR})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install_page(${CMAKE_INSTALL_DATADIR}/funnels/page)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is told to let pass in the Debian package, each with its reason.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME funnels)
