# korsec-cli run as a user would: outputs and exit codes.

add_test(NAME cli.info COMMAND ${_cli} info ${_ex}/square400.sec)
set_tests_properties(cli.info PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NCONC_POINT\": 4,.*\"NBAR\": 1,.*\"NCONCMAT\": 17,.*\"ZONE_XMIN\": -200.0")

add_test(NAME cli.materials COMMAND ${_cli} materials)
set_tests_properties(cli.materials PROPERTIES PASS_REGULAR_EXPRESSION "\"NAME\": \"C100\".*\"FY1\": 400.2")
add_test(NAME cli.materials_unused_values COMMAND ${_cli} materials)
set_tests_properties(cli.materials_unused_values PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NOTE\": \"[^\"]*EPS_CU and ES are kept and saved but not used by the analyses")

add_test(NAME cli.resave COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DIN=${_ex}/square400.sec
  -DOUT=${CMAKE_BINARY_DIR}/test-output/cli-resave.sec -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/resave.cmake)

add_test(NAME cli.missing_file COMMAND ${_cli} info ${CMAKE_BINARY_DIR}/no-such.sec)
set_tests_properties(cli.missing_file PROPERTIES WILL_FAIL TRUE)

add_test(NAME cli.usage_error COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/usage.cmake)
