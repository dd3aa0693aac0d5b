# Installing on Windows, and so the ZIP of `cpack -G ZIP`: the two programs
# at the top, beside the licence, the README and the manual pages as plain
# text, all with CR LF line ends, so that Notepad and `type` show them.
find_program(groff_program groff REQUIRED)

set(windows_texts)
# A text file of the source tree, its lines ended with CR LF.
function(add_windows_text source target)
  set(output ${PROJECT_BINARY_DIR}/windows/${target})
  add_custom_command(OUTPUT ${output}
    COMMAND sed "s/$/\\r/" ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  set(windows_texts ${windows_texts} ${output} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/windows)
add_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
add_windows_text(${PROJECT_SOURCE_DIR}/README.md README.txt)
foreach(page funnels funnels-explain)
  # The page as man shows it, in plain ASCII: no overstrikes, no escapes.
  set(rendered ${PROJECT_BINARY_DIR}/${page}.txt)
  add_custom_command(OUTPUT ${rendered}
    COMMAND ${groff_program} -man -Tascii -P-cbou -ww ${PROJECT_SOURCE_DIR}/${page}.1 > ${rendered}
    DEPENDS ${PROJECT_SOURCE_DIR}/${page}.1
    COMMENT "Rendering the manual page ${page}.1 as text"
    VERBATIM)
  add_windows_text(${rendered} ${page}.txt)
endforeach()
add_custom_target(windows-texts ALL DEPENDS ${windows_texts})

install(CODE "
  execute_process(
    COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\"
            --target funnels funnels-explain windows-texts
    RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR \"cannot build what is to be installed\")
  endif()")
install(TARGETS funnels funnels-explain RUNTIME DESTINATION .)
install(FILES ${windows_texts} DESTINATION .)
