# check of the example column in C40: with the default minimums WIND1 is
# raised to 1000 kN and 1000 / 1000 kNm (load fraction 0.57), and the command
# says so; with zero minimums it is checked as imported and carries about 1.49
# times its load.
function(run_check out_var err_var)
  execute_process(COMMAND ${CLI} check ${COL} ${LOADS} --concrete-grade C40 --mesh-size 50 ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "check ${ARGN}: exit ${rc}, stderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

run_check(out err)
if(NOT err MATCHES "5 of 5 load combinations were raised to the minimums [(]P_min 1000 kN, Min Mxx 1000 kNm, Min Myy 1000 kNm[)] before solving; their load fractions are those of the raised loads[.] To check the loads as given, use --min-p 0 --min-mx 0 --min-my 0[.]")
  message(FATAL_ERROR "no note of the raised loads on stderr: ${err}")
endif()
if(NOT out MATCHES "5,WIND1,800[.]000,200[.]000,350[.]000,0[.]5[5-9][0-9],")
  message(FATAL_ERROR "WIND1 with the minimums: ${out}")
endif()

run_check(out err --min-p 0 --min-mx 0 --min-my 0)
if(err MATCHES "raised")
  message(FATAL_ERROR "loads checked as given reported as raised: ${err}")
endif()
if(NOT out MATCHES "5,WIND1,800[.]000,200[.]000,350[.]000,1[.](4[5-9]|5[0-4])[0-9],")
  message(FATAL_ERROR "WIND1 as imported: ${out}")
endif()

run_check(out err --json)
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
