# Names in a single-byte code page: kept byte for byte in the files, shown as
# UTF-8 in the JSON output.
set(_fx ${CMAKE_CURRENT_SOURCE_DIR}/cli/fixtures)

add_test(NAME cli.cp1252_names_json COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSEC=${_fx}/cp1252-names.sec
  -DLOADS=${_fx}/cp1252-loads.csv -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/names_json.cmake)

add_test(NAME cli.cp1252_names_resave COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DIN=${_fx}/cp1252-names.sec
  -DOUT=${CMAKE_BINARY_DIR}/test-output/cli-cp1252-resave.sec -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/resave.cmake)
