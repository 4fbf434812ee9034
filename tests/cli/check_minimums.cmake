# check of the example column in C40: by default (minimums 0) WIND1 is checked
# as imported and carries about 1.49 times its load (OK); with minimums of
# 1000 kN and 1000 / 1000 kNm it is raised (load fraction 0.57, NG), and the
# command says so.
function(run_check out_var err_var)
  execute_process(COMMAND ${CLI} check ${COL} ${LOADS} --concrete-grade C40 --mesh-size 50 ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "check ${ARGN}: exit ${rc}, stderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

run_check(out err --min-p 1000 --min-mx 1000 --min-my 1000)
if(NOT err MATCHES "5 of 5 load combinations were raised to the minimums [(]P_min 1000 kN, Min Mxx 1000 kNm, Min Myy 1000 kNm[)] before solving; their load fractions are those of the raised loads[.] To check the loads as given, use --min-p 0 --min-mx 0 --min-my 0[.]")
  message(FATAL_ERROR "no note of the raised loads on stderr: ${err}")
endif()
if(NOT out MATCHES "5,WIND1,800[.]000,200[.]000,350[.]000,0[.]5[5-9][0-9],NG,")
  message(FATAL_ERROR "WIND1 with the minimums: ${out}")
endif()

foreach(given "" "--min-p;0;--min-mx;0;--min-my;0")
  run_check(out err ${given})
  if(err MATCHES "raised")
    message(FATAL_ERROR "loads checked as given reported as raised: ${err}")
  endif()
  if(NOT out MATCHES "5,WIND1,800[.]000,200[.]000,350[.]000,1[.](4[5-9]|5[0-4])[0-9],OK,")
    message(FATAL_ERROR "WIND1 as imported: ${out}")
  endif()
endforeach()

run_check(out err --json)
# Written as it is solved: the minimums first, the critical combination and
# the summary after the combinations, indented as one document.
if(NOT out MATCHES "^{\n  \"MINIMUMS\": {\n    \"P\": 0[.]0,\n    \"MX\": 0[.]0,\n    \"MY\": 0[.]0\n  },\n  \"combinations\": \\[\n    {\n      \"No\": 1,\n      \"LoadComb\": \"ULS1\",\n"
   OR NOT out MATCHES "\n    },\n    {\n      \"No\": 2,\n"
   OR NOT out MATCHES "\n      \"SOLVED\": {\n        \"P\": -6000[.]0,\n"
   OR NOT out MATCHES "\n    }\n  \\],\n  \"CRIT_FORCE\": 5,\n  \"SUMMARY\": \"5 combinations: 5 OK, 0 NG; critical WIND1, λ = 1[.][0-9]+\"\n}\n$")
  message(FATAL_ERROR "the JSON's layout: ${out}")
endif()
string(REGEX REPLACE "[ \r\n]" "" flat "${out}")
if(NOT flat MATCHES "\"RAISED\":false,\"LOAD_FRACTION\":1[.][0-9]+,\"VERDICT\":\"OK\"}")
  message(FATAL_ERROR "no verdict in the JSON: ${out}")
endif()

run_check(out err --json --min-p 1000 --min-mx 1000 --min-my 1000)
string(REGEX REPLACE "[ \r\n]" "" flat "${out}")
if(NOT flat MATCHES "\"MINIMUMS\":{\"P\":1000[.]0,\"MX\":1000[.]0,\"MY\":1000[.]0}")
  message(FATAL_ERROR "no minimums in the JSON: ${out}")
endif()
if(NOT flat MATCHES "\"LoadComb\":\"WIND1\",\"P\":800[.]0,\"MX\":200[.]0,\"MY\":350[.]0,\"SOLVED\":{\"P\":1000[.]0,\"MX\":1000[.]0,\"MY\":1000[.]0},\"RAISED\":true,")
  message(FATAL_ERROR "WIND1 as imported and as solved: ${out}")
endif()
if(NOT flat MATCHES "\"LoadComb\":\"ULS1\",\"P\":-6000[.]0,\"MX\":150[.]0,\"MY\":900[.]0,\"SOLVED\":{\"P\":-6000[.]0,\"MX\":1000[.]0,\"MY\":1000[.]0},\"RAISED\":true,")
  message(FATAL_ERROR "ULS1 as imported and as solved: ${out}")
endif()
