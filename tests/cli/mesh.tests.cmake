# korsec-cli mesh: counts and areas, grades, the fiber table, refused inputs.
add_test(NAME cli.mesh COMMAND ${_cli} mesh ${_ex}/square400.sec)
set_tests_properties(cli.mesh PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NGRID_NODE\": 36,.*\"NCONC_LINE_NODE\": 12,.*\"NKEY_NODE\": 4,.*\"NMASS_NODE\": 32,.*\"NFIB\": 47,.*\"CONC_AREA\": 160000.0,.*\"REBAR_AREA\": 490.625")

add_test(NAME cli.mesh_composite COMMAND ${_cli} mesh ${_ex}/composite_circle_cross.sec --mesh-size 50
  --concrete-grade C40 --steel-grade STEEL2 --rebar-grade STEEL3)
set_tests_properties(cli.mesh_composite PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NSTEEL_LINE_NODE\": [1-9][0-9]*,.*\"NCFIB\": 84,.*\"STEEL_AREA\": 62(400|399[.]9)")

add_test(NAME cli.mesh_fibers COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DIN=${_ex}/column800x1000.sec
  -DOUT=${CMAKE_BINARY_DIR}/test-output/cli-mesh-fibers.csv -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/mesh_fibers.cmake)

add_test(NAME cli.mesh_unknown_grade COMMAND ${_cli} mesh ${_ex}/square400.sec --rebar-grade STEEL6)
set_tests_properties(cli.mesh_unknown_grade PROPERTIES PASS_REGULAR_EXPRESSION
  "Unknown rebar grade \"STEEL6\"; choose one of STEEL1, STEEL2, STEEL3, STEEL4, STEEL5.")

add_test(NAME cli.mesh_bad_size COMMAND ${_cli} mesh ${_ex}/square400.sec --mesh-size 1O0)
set_tests_properties(cli.mesh_bad_size PROPERTIES PASS_REGULAR_EXPRESSION "'1O0' is not a valid floating point value")

add_test(NAME cli.mesh_zero_size COMMAND ${_cli} mesh ${_ex}/square400.sec --mesh-size 0)
set_tests_properties(cli.mesh_zero_size PROPERTIES WILL_FAIL TRUE)
