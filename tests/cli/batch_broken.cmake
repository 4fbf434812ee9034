# A schedule with broken rows between good ones: each broken row is an ERROR
# row with the program's message, the good rows are those of a run without
# the broken ones, and nothing is written outside the details folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run)
file(WRITE ${WORK}/run/bad-number.csv "No,LoadComb,P,Mx,My\n1,ULS1,-6000000,150000000,900000000\n2,ULS2,-85x0000,50000000,300000000\n")
file(WRITE ${WORK}/run/good.csv "member,section,loads\nC1,${EX}/column800x1000.sec,${BUILDING}/loads/C1.csv\nS1,${EX}/steel-03-i-section.sec,${BUILDING}/loads/S1.csv\n")
file(WRITE ${WORK}/run/broken.csv "member,section,loads\n\
C1,${EX}/column800x1000.sec,${BUILDING}/loads/C1.csv\n\
NOFILE,missing.sec,${BUILDING}/loads/C1.csv\n\
BADNUM,${EX}/column800x1000.sec,bad-number.csv\n\
../evil,${EX}/column800x1000.sec,${BUILDING}/loads/C1.csv\n\
S1,${EX}/steel-03-i-section.sec,${BUILDING}/loads/S1.csv\n")

function(run schedule out expect)
  execute_process(COMMAND ${CLI} batch ${WORK}/run/${schedule} -o ${WORK}/${out} ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL ${expect})
    message(FATAL_ERROR "batch ${schedule}: exit ${rc}, stderr: ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(good.csv good.csv 0)
run(broken.csv broken.csv 1 --details ${WORK}/run/details --jobs 3)
if(NOT err MATCHES "3 of 5 members could not be checked; their rows in \"[^\"]*broken.csv\" say why.\n$")
  message(FATAL_ERROR "no closing message: ${err}")
endif()
file(STRINGS ${WORK}/good.csv good REGEX "^[0-9]")
file(STRINGS ${WORK}/broken.csv broken REGEX "^[0-9]")
list(GET good 0 g1)
list(GET good 1 g2)
list(GET broken 0 b1)
list(GET broken 4 b5)
string(REGEX REPLACE "^[0-9]+," "" g1 "${g1}")
string(REGEX REPLACE "^[0-9]+," "" g2 "${g2}")
if(NOT b1 STREQUAL "1,${g1}" OR NOT b5 STREQUAL "5,${g2}")
  message(FATAL_ERROR "the good rows changed:\n${b1}\n${b5}\nalone:\n${g1}\n${g2}")
endif()

# Each broken row says what check would say.
execute_process(COMMAND ${CLI} check ${WORK}/run/missing.sec ${BUILDING}/loads/C1.csv ERROR_VARIABLE nofile OUTPUT_QUIET)
execute_process(COMMAND ${CLI} check ${EX}/column800x1000.sec ${WORK}/run/bad-number.csv ERROR_VARIABLE badnum OUTPUT_QUIET)
string(STRIP "${nofile}" nofile)
string(STRIP "${badnum}" badnum)
list(GET broken 1 b2)
list(GET broken 2 b3)
list(GET broken 3 b4)
foreach(pair "b2;${nofile}" "b3;${badnum}")
  list(GET pair 0 var)
  list(GET pair 1 message)
  if(message MATCHES "[,\"]") # CSV quotes
    string(REPLACE "\"" "\"\"" message "${message}")
    set(message "\"${message}\"")
  endif()
  string(FIND "${${var}}" ",,,,,,,,,ERROR,${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "ERROR row\n  ${${var}}\nwithout check's message\n  ${message}")
  endif()
endforeach()
if(NOT b4 MATCHES "^4,\\.\\./evil,.*,ERROR,\"The member name \"\"\\.\\./evil\"\" is not a safe file name: it holds a path separator\\. \\(line 5\\)\"$")
  message(FATAL_ERROR "unsafe name row: ${b4}")
endif()
# Details of the good members only, all inside the folder.
file(GLOB details RELATIVE ${WORK}/run/details ${WORK}/run/details/*)
list(SORT details)
if(NOT details STREQUAL "C1.csv;S1.csv" OR EXISTS ${WORK}/evil.csv OR EXISTS ${WORK}/run/evil.csv)
  message(FATAL_ERROR "details written: ${details}")
endif()

# Schedules that cannot be run at all.
file(WRITE ${WORK}/run/empty.csv "")
file(WRITE ${WORK}/run/header-only.csv "member,section,loads\n\n")
file(WRITE ${WORK}/run/no-loads.csv "member,section\nC1,${EX}/column800x1000.sec\n")
run(empty.csv x.csv 1)
if(NOT err MATCHES "^The schedule \"empty.csv\" is empty: its first line names the columns member,section,loads")
  message(FATAL_ERROR "empty schedule: ${err}")
endif()
run(header-only.csv x.csv 1)
if(NOT err MATCHES "^The schedule \"header-only.csv\" has no member")
  message(FATAL_ERROR "schedule without members: ${err}")
endif()
run(no-loads.csv x.csv 1)
if(NOT err MATCHES "^The schedule \"no-loads.csv\" has no \"loads\" column")
  message(FATAL_ERROR "schedule without loads: ${err}")
endif()
if(EXISTS ${WORK}/x.csv)
  message(FATAL_ERROR "a refused schedule wrote a summary")
endif()
