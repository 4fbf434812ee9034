# A workbook whose Loading sheet would pass the last row a sheet holds
# (1 048 576 combinations and the heading) is refused as soon as the
# combinations are counted: before their check (whose note of raised loads
# never comes), before any table, and nothing is written.
set(loads ${WORK}/loads.csv)
set(book ${WORK}/book.xlsx)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPEAT "1,C,100,1000000,2000000\n" 1024 block)
file(WRITE ${loads} "No,LoadComb,P,Mx,My\n")
foreach(i RANGE 1 1024)
  file(APPEND ${loads} "${block}")
endforeach()
execute_process(COMMAND ${CLI} tables ${SEC} ${loads} --mesh-size 100 --min-p 1 -o ${book}
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(REMOVE ${loads})
file(GLOB left ${WORK}/*)
set(expected "Cannot create file \"${book}\". Cell A1048577 on sheet \"Loading\": Worksheet row or column index out of range.\n")
if(NOT rc EQUAL 1 OR NOT err STREQUAL expected OR left)
  message(FATAL_ERROR "exit ${rc}, stderr: ${err}, left: ${left}")
endif()
