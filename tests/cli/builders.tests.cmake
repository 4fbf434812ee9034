# korsec-cli build: the section builders from the command line.
set(_out ${CMAKE_BINARY_DIR}/test-output)

# Every example section is what the builder makes with the shape's defaults.
add_test(NAME cli.build.examples COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSRC=${PROJECT_SOURCE_DIR}
  -DOUT=${_out}/builder-examples -P ${PROJECT_SOURCE_DIR}/tests/builders/BuilderExamples.cmake)

# A typed value replaces the default: four bars per x face.
add_test(NAME cli.build.set COMMAND ${_cli} build typical --shape 0 --set Edit5=4 -o ${_out}/cli-build-set.sec)
set_tests_properties(cli.build.set PROPERTIES PASS_REGULAR_EXPRESSION "\"NBAR\": 16,")

# A steel shape goes into an existing concrete section, which keeps its bars.
add_test(NAME cli.build.base COMMAND ${_cli} build steel --shape 3 --base ${_ex}/typical-00-rect-column.sec
  -o ${_out}/cli-build-base.sec)
set_tests_properties(cli.build.base PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NCONC_POINT\": 8,.*\"NBAR\": 12,.*\"NSTEELPOLY\": 1")

# Refusals, with the program's message and exit code 1.
add_test(NAME cli.build.bad_number COMMAND ${_cli} build typical --shape 3 --set KEdit2=12x -o ${_out}/cli-build-bad.sec)
set_tests_properties(cli.build.bad_number PROPERTIES PASS_REGULAR_EXPRESSION "'12x' is not a valid floating point value")
add_test(NAME cli.build.bad_integer COMMAND ${_cli} build composite --shape 0 --set Edit4=2.5 -o ${_out}/cli-build-bad.sec)
set_tests_properties(cli.build.bad_integer PROPERTIES PASS_REGULAR_EXPRESSION "'2.5' is not a valid integer value")
add_test(NAME cli.build.unknown_control COMMAND ${_cli} build steel --shape 0 --set Edit4=1 -o ${_out}/cli-build-bad.sec)
set_tests_properties(cli.build.unknown_control PROPERTIES PASS_REGULAR_EXPRESSION "has no edit named \"Edit4\"")
add_test(NAME cli.build.bad_shape COMMAND ${_cli} build typical --shape 15 -o ${_out}/cli-build-bad.sec)
set_tests_properties(cli.build.bad_shape PROPERTIES PASS_REGULAR_EXPRESSION "No typical section shape 15")
