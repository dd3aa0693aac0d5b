# What a WebAssembly build needs besides Emscripten's toolchain file: the
# JSON header, the failure path of C++ exceptions, and node to run the
# tests' programs.

include(${CMAKE_CURRENT_LIST_DIR}/json-header.cmake)

# WebAssembly's own exceptions, in every object, so that a failure the
# tool catches (memory that the browser will not give, among others) ends
# in the tool's own message rather than in an abort of the module.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The tests' programs and the page's tests run under node.
find_program(node_program NAMES node nodejs REQUIRED)

# A program that the tests run under node: it sees the real files (the
# explain tool's page has a folder in memory instead), its memory grows as
# the largest cases need, its output is flushed when main returns, and its
# module rides in its script, since node's fetch() takes no file path.
function(funnels_runs_under_node target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)
endfunction()
