# korsec-cli mphi and pmm: the curve and surface texts, JSON, the OBJ mesh, refused inputs.
add_test(NAME cli.mphi COMMAND ${_cli} mphi ${_ex}/square400.sec --axial 200)
set_tests_properties(cli.mphi PROPERTIES PASS_REGULAR_EXPRESSION
  "^   Moment_M,  Curvature,\r?\n      0.000, 0.00000E\\+000,\r?\n +[1-9][0-9]*[.][0-9][0-9][0-9], +[1-9][.][0-9]+E-00[0-9],")

add_test(NAME cli.mphi_json COMMAND ${_cli} mphi ${_ex}/column800x1000.sec --mesh-size 50 --axis y --negative
  --axial 500 --max-strain 0.003 --steps 5 --json)
set_tests_properties(cli.mphi_json PROPERTIES PASS_REGULAR_EXPRESSION
  "\"axis\": \"y\",.*\"moment\": \"Negative\",.*\"angle\": 90.0,.*\"depth\": 800.0,.*\"steps\": 5,.*\"M\": \\[\n +0.0,.*\"PHI\": \\[\n +0.0,")

add_test(NAME cli.mphi_no_step COMMAND ${_cli} mphi ${_ex}/square400.sec --steps 0)
set_tests_properties(cli.mphi_no_step PROPERTIES PASS_REGULAR_EXPRESSION
  "The moment-curvature analysis needs between 1 and 100000 steps; \"Num of Steps\" is 0.")

add_test(NAME cli.mphi_bad_strain COMMAND ${_cli} mphi ${_ex}/square400.sec --max-strain 3.5e-3x)
set_tests_properties(cli.mphi_bad_strain PROPERTIES PASS_REGULAR_EXPRESSION "'3.5e-3x' is not a valid floating point value")

add_test(NAME cli.mphi_bad_axis COMMAND ${_cli} mphi ${_ex}/square400.sec --axis z)
set_tests_properties(cli.mphi_bad_axis PROPERTIES WILL_FAIL TRUE)

add_test(NAME cli.pmm COMMAND ${_cli} pmm ${_ex}/square400.sec --steps 4)
set_tests_properties(cli.pmm PROPERTIES PASS_REGULAR_EXPRESSION
  "^PMM_CURVE_DATA\r?\n          P,        Myy,        Mxx,\r?\n +-[0-9]+[.][0-9][0-9][0-9],")

set(_pmm_obj ${CMAKE_BINARY_DIR}/test-output/cli-pmm.obj)
add_test(NAME cli.pmm_json_obj COMMAND ${_cli} pmm ${_ex}/square400.sec --steps 4 --json --obj ${_pmm_obj})
set_tests_properties(cli.pmm_json_obj PROPERTIES FIXTURES_SETUP pmm_obj PASS_REGULAR_EXPRESSION
  "\"steps\": 4,.*\"nodes\": 60,.*\"lines\": 108,.*\"angle\": 150.0,")
add_test(NAME cli.pmm_obj_file COMMAND ${CMAKE_COMMAND} -E cat ${_pmm_obj})
set_tests_properties(cli.pmm_obj_file PROPERTIES FIXTURES_REQUIRED pmm_obj PASS_REGULAR_EXPRESSION
  "^# P-M-M interaction surface[^\n]*\r?\nv [^\n]*\r?\n.*f 1 2 14\r?\nf 1 14 13\r?\n.*f 48 37 49\r?\nf 48 49 60\r?\n$")

add_test(NAME cli.pmm_one_step COMMAND ${_cli} pmm ${_ex}/square400.sec --steps 1)
set_tests_properties(cli.pmm_one_step PROPERTIES PASS_REGULAR_EXPRESSION "needs between 2 and")

# 1000 kN is more than the 400 mm square carries at the first strains: said on stderr, the curve still printed.
add_test(NAME cli.mphi_axial_beyond COMMAND ${_cli} mphi ${_ex}/square400.sec)
set_tests_properties(cli.mphi_axial_beyond PROPERTIES PASS_REGULAR_EXPRESSION
  "does not carry the axial force 1000.000 kN at the extreme compressive strain of step[(]s[)] 1, 2, 3;")

add_test(NAME cli.mphi_strain_beyond_any_material COMMAND ${_cli} mphi ${_ex}/square400.sec --max-strain 10)
set_tests_properties(cli.mphi_strain_beyond_any_material PROPERTIES PASS_REGULAR_EXPRESSION
  "\"Max Comp strain\" must be a compressive strain of at least 0.000001 and at most 0.1; it is 10.")

# A strain too small to compute with is refused by the same check, before the
# solver sees it (it once ended in "Division by zero:").
add_test(NAME cli.mphi_strain_too_small COMMAND ${_cli} mphi ${_ex}/square400.sec --max-strain 1e-300)
set_tests_properties(cli.mphi_strain_too_small PROPERTIES PASS_REGULAR_EXPRESSION
  "^\"Max Comp strain\" must be a compressive strain of at least 0.000001 and at most 0.1; it is 1e-300.")
