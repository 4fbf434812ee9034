# check when solves fail, and when a name holds control bytes (the example
# column, meshed at 100). A failed solve prints no load fraction, the verdict
# "failed" and its reason, and the command exits 1 after every result is out;
# a check whose combinations are all solved, or no loads, exits 0. A name's
# escape sequence reaches neither the terminal's stdout nor its stderr raw.
function(run_check out_var err_var rc_var loads)
  execute_process(COMMAND ${CLI} check ${COL} ${loads} --mesh-size 100 ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

# No minimum axial force can be reached: every solve fails.
run_check(out err rc ${LOADS} --min-p 1e308)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "check with every solve failed: exit ${rc}\n${out}\n${err}")
endif()
if(out MATCHES "999" OR NOT out MATCHES "\n1,ULS1,-6000[.]000,150[.]000,900[.]000,,failed,\r?\n"
   OR NOT out MATCHES "\n5,WIND1,800[.]000,200[.]000,350[.]000,,failed,\r?\n")
  message(FATAL_ERROR "failed solves printed as results:\n${out}")
endif()
if(NOT err MATCHES "Combination 1 [(]ULS1[)] was not solved: [a-z]"
   OR NOT err MATCHES "5 of 5 load combinations could not be solved")
  message(FATAL_ERROR "no reasons on stderr:\n${err}")
endif()

run_check(out err rc ${LOADS} --min-p 1e308 --json)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "check --json with every solve failed: exit ${rc}\n${err}")
endif()
string(JSON crit GET "${out}" CRIT_FORCE)
string(JSON summary GET "${out}" SUMMARY)
string(JSON fraction TYPE "${out}" combinations 0 LOAD_FRACTION)
string(JSON verdict GET "${out}" combinations 0 VERDICT)
string(JSON reason GET "${out}" combinations 0 REASON)
if(NOT crit EQUAL 5 OR NOT summary MATCHES "^5 combinations: 0 OK, 0 NG, 5 failed; critical WIND1, failed$"
   OR NOT fraction STREQUAL "NULL" OR NOT verdict STREQUAL "failed"
   OR NOT reason MATCHES "^Combination 1 [(]ULS1[)] was not solved: ")
  message(FATAL_ERROR "failed solves in the JSON: ${crit} / ${summary} / ${fraction} / ${verdict} / ${reason}\n${out}")
endif()

# Solved combinations beside a no load: exit 0, the no load is no failure.
string(ASCII 27 esc)
string(ASCII 127 del)
file(WRITE ${WORK}/loads.csv "No,LoadComb,P,Mx,My\n1,A${esc}[31mRED${del},-1000000,0,0\n2,NONE,0,0,0\n")
run_check(out err rc ${WORK}/loads.csv)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\n2,NONE,0[.]000,0[.]000,0[.]000,,no load,")
  message(FATAL_ERROR "a check with a no load: exit ${rc}\n${out}\n${err}")
endif()
if(out MATCHES "${esc}" OR out MATCHES "${del}" OR NOT out MATCHES "\n1,A\\\\x1b\\[31mRED\\\\x7f,-1000[.]000,")
  message(FATAL_ERROR "the name's control bytes reached stdout raw:\n${out}")
endif()
run_check(out err rc ${WORK}/loads.csv --json)
string(JSON name GET "${out}" combinations 0 LoadComb)
if(NOT rc EQUAL 0 OR out MATCHES "${esc}" OR out MATCHES "${del}" OR NOT out MATCHES "\"A\\\\u001b\\[31mRED\\\\u007f\""
   OR NOT name STREQUAL "A${esc}[31mRED${del}")
  message(FATAL_ERROR "the name in the JSON: exit ${rc}\n${out}")
endif()
run_check(out err rc ${WORK}/loads.csv --min-p 1e308)
if(NOT rc EQUAL 1 OR err MATCHES "${esc}" OR NOT err MATCHES "Combination 1 [(]A\\\\x1b\\[31mRED\\\\x7f[)] was not solved")
  message(FATAL_ERROR "the name on stderr: exit ${rc}\n${err}")
endif()
