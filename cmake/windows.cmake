# What a Windows build needs besides the toolchain file: the JSON header,
# GoogleTest built from source, static programs, and wine ready for the
# build's and the tests' runs.

# Every program is linked statically: a MinGW program whose runtime DLLs are
# missing exits without a word, and Windows has none of them.
add_link_options(-static)

include(${CMAKE_CURRENT_LIST_DIR}/json-header.cmake)

# Windows programs under wine see the build host's files on drive Z:, and
# their working directory is often on C:, so the paths that tests are given
# into the source and build trees carry the drive.
set(FUNNELS_HOST_PATH_PREFIX "Z:")

# ctest, and the build's own steps, start the programs through wine, with
# its files in the build tree and its messages off: wine would otherwise print
# a hint on every run, which a program that prints nothing must not.
find_program(wine_program wine REQUIRED)
find_program(wineserver_program wineserver REQUIRED)
find_program(wineboot_program wineboot REQUIRED)
set(FUNNELS_WINE_ENVIRONMENT WINEPREFIX=${PROJECT_BINARY_DIR}/wine WINEDEBUG=-all)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${FUNNELS_WINE_ENVIRONMENT} ${wine_program})

# Wine's server is started for good, and its helper processes with it, here,
# with their output in a log: started later by a test, the helpers would keep
# ctest's output pipe open, and a test run would wait for them. wineserver -p
# fails when the prefix's server already runs, and then its helpers do too.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/wine)
set(wine_log ${PROJECT_BINARY_DIR}/wine-start.log)
execute_process(COMMAND env ${FUNNELS_WINE_ENVIRONMENT} ${wineserver_program} -p
  INPUT_FILE /dev/null OUTPUT_FILE ${wine_log} ERROR_FILE ${wine_log}
  RESULT_VARIABLE wineserver_started)
if(wineserver_started EQUAL 0)
  execute_process(COMMAND env ${FUNNELS_WINE_ENVIRONMENT} ${wineboot_program} -i
    INPUT_FILE /dev/null OUTPUT_FILE ${wine_log} ERROR_FILE ${wine_log}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
