# Debian's hardening flags, as dpkg-buildflags gives them with every feature
# on (DEB_BUILD_MAINT_OPTIONS=hardening=+all), for the optimized builds on
# Linux: the package's programs are built with them. Its optimization and
# debugging flags (-g, -O2, -ffile-prefix-map) are left to the presets. The
# sanitizers and the fuzzer bring their own instrumentation, WebAssembly has
# none of these features, and a machine without dpkg-dev builds without
# these flags.
option(FUNNELS_HARDENING "Build with Debian's hardening flags, when dpkg-buildflags is there" ON)
find_program(dpkg_buildflags_program dpkg-buildflags)
if(NOT FUNNELS_HARDENING OR NOT dpkg_buildflags_program OR WIN32 OR EMSCRIPTEN OR FUNNELS_SANITIZE OR FUNNELS_FUZZ)
  return()
endif()

foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${dpkg_buildflags_program} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
  set(hardening_${kind} ${flags})
endforeach()
# Shown as a command line shows them, one space between flags.
set(hardening_flags ${hardening_CPPFLAGS} ${hardening_CXXFLAGS} ${hardening_LDFLAGS})
list(JOIN hardening_flags " " hardening_shown)
message(STATUS "Hardening flags: ${hardening_shown}")
set(optimized "$<CONFIG:Release,RelWithDebInfo>")
add_compile_options("$<${optimized}:${hardening_CPPFLAGS};${hardening_CXXFLAGS}>")
add_link_options("$<${optimized}:${hardening_LDFLAGS}>")
