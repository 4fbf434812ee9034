# check reads the units and the column order a load file's header names, and
# says on stderr what it read: the example's loads written in kN and kNm, the
# moments in another order, give the example's very lines; a header without
# units reads N and N mm as it always did; a unit the import does not know is
# refused (exit 1) naming the header's column.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/loads-kn.csv "No,LoadComb,P(kN),My(kNm),Mx(kNm)\r\n1,ULS1,-6000,900,150\r\n2,ULS2,-8500,300,50\r\n"
  "3,ULS3,-2500,200,600\r\n4,ULS4,-4000,-1100,-400\r\n5,WIND1,800,350,200\r\n")
file(WRITE ${WORK}/loads-tonnes.csv "No,LoadComb,P(t),Mx(tm),My(tm)\r\n1,ULS1,-600,15,90\r\n")

function(run_check loads out_var err_var rc_var)
  execute_process(COMMAND ${CLI} check ${COL} ${loads} --mesh-size 100 --progress-interval -1
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

# Checks LOADS, which must pass with SAID alone on stderr; the lines go to OUT_VAR.
function(check_reads loads said out_var)
  run_check(${loads} out err rc)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "${said}\n")
    message(FATAL_ERROR "${loads}: exit ${rc}, stderr: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

check_reads(${LOADS} "Loads read in N and N·mm (the header names no units), columns P, Mx, My." in_n)
check_reads(${WORK}/loads-kn.csv "Loads read in kN and kNm, columns P, My, Mx." in_kn)
if(NOT in_kn STREQUAL in_n)
  message(FATAL_ERROR "the loads in kN and kNm checked as\n${in_kn}\nbut in N and N mm as\n${in_n}")
endif()

run_check(${WORK}/loads-tonnes.csv out err rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Column 3 of the header [(]'P[(]t[)]'[)] gives P the unit 't', which this program does not read: a force is in N, kN or kip, a moment in N·mm, N·m, kNm, kN·mm, kip-ft or kip-in[.] [(]line 1[)]")
  message(FATAL_ERROR "a unit it does not know: exit ${rc}, stderr: ${err}")
endif()
