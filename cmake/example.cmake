# Runs the program on the bundled example in the build folder and shows the
# bytes of its result.
set(example_dir ${PROJECT_BINARY_DIR}/example)
file(MAKE_DIRECTORY ${example_dir})
add_custom_target(run-example
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/examples/TRAVIK.BE ${example_dir}/TRAVIK.BE
  COMMAND ${CMAKE_COMMAND} -E remove -f ${example_dir}/TRAVIK.KI
  COMMAND $<TARGET_FILE:funnels>
  COMMAND od -A n -c TRAVIK.KI
  WORKING_DIRECTORY ${example_dir}
  DEPENDS funnels
  USES_TERMINAL
  VERBATIM)
