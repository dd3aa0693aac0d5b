# nlohmann-json for a cross build: the one header, from Debian's package.
# Its CMake package would add -isystem /usr/include, which puts glibc's
# headers before the target's own C library, so the build uses a folder that
# holds only the header's own folder.
find_path(json_header_root nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${PROJECT_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${json_header_root}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_include})
