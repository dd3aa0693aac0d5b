# What a WebAssembly build needs besides Emscripten's toolchain file: the
# JSON header, the failure path of C++ exceptions, and node to run the
# tests' programs.

# nlohmann-json is one header. Its CMake package would add -isystem
# /usr/include, which puts glibc's headers before Emscripten's, so the build
# uses a folder that holds only the header's own folder.
find_path(json_header_root nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${PROJECT_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${json_header_root}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_include})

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
