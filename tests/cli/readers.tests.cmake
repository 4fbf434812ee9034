# What the readers refuse, and the load file read as a stream, run as a user would.
add_test(NAME cli.readers COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DEX=${_ex} -DFIX=${CMAKE_CURRENT_SOURCE_DIR}/cad/fixtures
  -DOUT=${CMAKE_BINARY_DIR}/test-output/cli-readers -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/readers.cmake)
