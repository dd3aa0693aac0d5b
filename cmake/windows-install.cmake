# Installing on Windows, and so the ZIP of `cpack -G ZIP`: the programs at
# the top, beside the licence, the README and the manual pages as plain
# text, all with CR LF line ends, so that Notepad and `type` show them, and
# the page's folder, page\index.html.
find_program(groff_program groff REQUIRED)

set(windows_dir ${PROJECT_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${windows_dir})

# The licence and the README for Windows users (what to run from cmd or
# PowerShell, where the files are; its @PROJECT_VERSION@ filled in), written
# when configuring, since CPack wants the licence then, and again whenever
# either changes.
set(plain_sources ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/README-windows.txt)
set(plain_texts LICENSE.txt README.txt)
set(windows_texts)
foreach(source text IN ZIP_LISTS plain_sources plain_texts)
  file(READ ${source} content)
  string(CONFIGURE "${content}" content @ONLY)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${windows_dir}/${text} "${content}")
  list(APPEND windows_texts ${windows_dir}/${text})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${plain_sources})

# The manual pages as man shows them, in plain ASCII (no overstrikes, no
# escapes), their lines ended with CR LF.
set(rendered_pages)
foreach(page IN LISTS manual_pages)
  get_filename_component(name ${page} NAME_WE)
  set(rendered ${windows_dir}/${name}.txt)
  add_custom_command(OUTPUT ${rendered}
    COMMAND ${groff_program} -man -Tascii -P-cbou -ww ${PROJECT_SOURCE_DIR}/${page}
            | sed "s/$/\\r/" > ${rendered}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}
    COMMENT "Rendering the manual page ${page} as text"
    VERBATIM)
  list(APPEND rendered_pages ${rendered})
endforeach()
list(APPEND windows_texts ${rendered_pages})
add_custom_target(windows-texts ALL DEPENDS ${rendered_pages})

install_programs(windows-texts .)
install(FILES ${windows_texts} DESTINATION .)
install_page(page)
