# --materials FILE.json: a grade library with laws, as the materials listing
# shows it and the analyses take it; files that do not fit are refused
# naming the file and the field.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(SEC ${EX}/column800x1000.sec)

function(run out_var)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${rc}, stderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/laws.json [=[
{"concrete": [{"name": "C40", "law": "EC2_PARABOLA", "fcd": 22.7, "eps_cu2": 0.0035,
               "tension": {"law": "LINEAR", "fct": 3.5}},
              {"name": "C20", "law": "TABLE", "points": [[0, 0], [0.002, 13.3], [0.0035, 13.3]]}],
 "steel": [{"name": "STEEL1", "law": "BILINEAR", "Esh": 1234.5}]}
]=])

# The listing shows each grade's law, the left-out parameters taking the grade's suggestions.
run(out materials ${SEC} --materials ${WORK}/laws.json)
if(NOT out MATCHES "\"NAME\": \"C40\",[^}]*\"LAW\": {\n *\"law\": \"EC2_PARABOLA\",\n *\"fcd\": 22.7,\n *\"n\": 2.0,\n *\"eps_c2\": 0.002,\n *\"eps_cu2\": 0.0035,\n *\"tension\": {\n *\"law\": \"LINEAR\",\n *\"fct\": 3.5")
  message(FATAL_ERROR "C40's law in the listing:\n${out}")
endif()
if(NOT out MATCHES "\"NAME\": \"STEEL1\",[^}]*\"LAW\": {\n *\"law\": \"BILINEAR\",\n *\"Es\": 200000.0,\n *\"fy\": 400.2,\n *\"Esh\": 1234.5,\n *\"eps_u\": 0.05")
  message(FATAL_ERROR "STEEL1's law in the listing:\n${out}")
endif()
if(NOT out MATCHES "\"NAME\": \"C25\",[^}]*\"LAW\": {}")
  message(FATAL_ERROR "C25 keeps the default law:\n${out}")
endif()
run(out materials ${SEC} --materials ${WORK}/laws.json --text)
if(NOT out MATCHES "  C20 +TABLE points [(]0, 0[)] [(]0.002, 13.3[)] [(]0.0035, 13.3[)]\r?\n.*  C40 +EC2_PARABOLA fcd=22.7 n=2 eps_c2=0.002 eps_cu2=0.0035; tension LINEAR fct=3.5")
  message(FATAL_ERROR "the grades' laws as text:\n${out}")
endif()

# Every analysis command takes the library (a refused one would fail here).
foreach(cmd "pm;--steps;3" "mm;--axial;1000;--steps;4" "mphi;--steps;5" "pmm;--steps;3" "text;section-summary")
  list(GET cmd 0 name)
  list(REMOVE_AT cmd 0)
  if(name STREQUAL "text")
    run(out ${name} ${cmd} ${SEC} --mesh-size 100 --concrete-grade C40 --materials ${WORK}/laws.json)
  else()
    run(out ${name} ${SEC} ${cmd} --mesh-size 100 --concrete-grade C40 --materials ${WORK}/laws.json)
  endif()
endforeach()

# A library that gives every grade the default law changes nothing.
file(WRITE ${WORK}/default.json [=[{"concrete": [{"name": "C40"}], "steel": [{"name": "STEEL1"}]}]=])
run(plain pm ${SEC} --mesh-size 100 --steps 4 --concrete-grade C40 --json)
run(same pm ${SEC} --mesh-size 100 --steps 4 --concrete-grade C40 --json --materials ${WORK}/default.json)
if(NOT plain STREQUAL same)
  message(FATAL_ERROR "the default laws by library differ from the default run:\n${plain}\n${same}")
endif()

# Refusals: exit 1, the file and the field named, nothing on stdout.
function(refused name json pattern)
  file(WRITE ${WORK}/${name}.json "${json}")
  execute_process(COMMAND ${CLI} pm ${SEC} --mesh-size 100 --steps 3 --materials ${WORK}/${name}.json
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "." "[.]" file_re "${WORK}/${name}.json")
  if(NOT rc EQUAL 1 OR NOT err MATCHES "^${file_re}: ${pattern}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "${name}: exit ${rc}, stdout: ${out}, stderr: ${err}")
  endif()
endfunction()
refused(unknown_parameter [=[{"concrete": [{"name": "C20", "law": "HOGNESTAD", "fcx": 30}]}]=]
  "concrete\\[0\\] \"C20\": \"fcx\" is not a parameter of the law HOGNESTAD; its parameters are fc, eps_0, eps_cu")
refused(unknown_grade [=[{"steel": [{"name": "B500B", "law": "BILINEAR"}]}]=]
  "steel\\[0\\] \"B500B\": the section has no steel grade \"B500B\"; its grades are STEEL1")
refused(unknown_law [=[{"concrete": [{"name": "C20", "law": "SARGIN"}]}]=]
  "concrete\\[0\\] \"C20\": \"law\" \"SARGIN\" is not a concrete law")
refused(not_a_number [=[{"concrete": [{"name": "C20", "law": "HOGNESTAD", "fc": "thirty"}]}]=]
  "concrete\\[0\\] \"C20\": \"fc\": a number is expected, not \"thirty\"")
refused(bad_point [=[{"steel": [{"name": "STEEL1", "law": "TABLE", "points": [[0, 0], [0.002]]}]}]=]
  "steel\\[0\\] \"STEEL1\": \"points\"\\[1\\]: a pair \\[strain, stress\\] is expected, not \\[0.002\\]")
refused(no_sense [=[{"concrete": [{"name": "C20", "law": "EC2_PARABOLA", "fcd": -5}]}]=]
  "concrete\\[0\\] \"C20\": [^\n]*fcd")
refused(unknown_key [=[{"concrete": [], "grades": []}]=]
  "\"grades\": not a key of a material library \\(concrete, steel, core\\)")
refused(no_core [=[{"core": {"law": "MANDER"}}]=] "core: the section has no confined core")
refused(twice [=[{"concrete": [{"name": "C20"}, {"name": "C20"}]}]=] "concrete\\[1\\] \"C20\": the grade is given twice")
refused(no_json [=[{"concrete": [}]=] "not valid JSON: ")
