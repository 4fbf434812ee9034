# The summary never replaces a file of the run: the schedule, a section or
# load file it names, or a member's details file, however the name leads to
# it; "-o -" writes the summary on standard output. batch-merge exits 1 when
# the merged summary holds an ERROR row, as the run itself does, and refuses
# a part changed after batch wrote it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run/loads ${WORK}/dd-old)
file(COPY ${EX}/column800x1000.sec DESTINATION ${WORK}/run)
file(COPY ${BUILDING}/loads/C1.csv ${BUILDING}/loads/C2.csv DESTINATION ${WORK}/run/loads)
file(WRITE ${WORK}/run/schedule.csv "member,section,loads\nC1,column800x1000.sec,loads/C1.csv\nC2,column800x1000.sec,loads/C2.csv\n")
file(CREATE_LINK ${WORK}/run/column800x1000.sec ${WORK}/link.sec SYMBOLIC)
file(CREATE_LINK ${WORK}/dd/C2.csv ${WORK}/dangling.csv SYMBOLIC)
file(WRITE ${WORK}/dd-old/C2.csv "details of an earlier run\n")

# The digest of every file under WORK.
function(snapshot var)
  file(GLOB_RECURSE files LIST_DIRECTORIES true ${WORK}/*)
  list(SORT files)
  set(s "")
  foreach(f ${files})
    if(IS_DIRECTORY ${f})
      string(APPEND s "${f}/\n")
    elseif(EXISTS ${f})
      file(SHA256 ${f} h)
      string(APPEND s "${f} ${h}\n")
    endif()
  endforeach()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()

# output;pattern;options...
foreach(case
    "run/column800x1000.sec;It is the same file as the input \"[^\"]*column800x1000.sec\""
    "run/loads/C2.csv;It is the same file as the input \"[^\"]*loads/C2.csv\""
    "link.sec;It is the same file as the input \"[^\"]*column800x1000.sec\""
    "run/schedule.csv;It is the same file as the input"
    "dd/C1.csv;It is the details file of the member \"C1\" \\(line 2 of the schedule\\);--details;${WORK}/dd"
    "dangling.csv;It is the details file of the member \"C2\" \\(line 3 of the schedule\\);--details;${WORK}/dd"
    "dd-old/C2.csv;It is the details file of the member \"C2\";--details;${WORK}/dd-old"
    "dd-old/../dd-old/C2.csv;It is the details file of the member \"C2\";--details;${WORK}/dd-old")
  list(POP_FRONT case out pattern)
  snapshot(before)
  execute_process(COMMAND ${CLI} batch ${WORK}/run/schedule.csv -o ${WORK}/${out} ${case} --quiet
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  snapshot(after)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "^Cannot create file \"${WORK}/[^\"]*\"\\. ${pattern}")
    message(FATAL_ERROR "batch -o ${out} ${case}: exit ${rc}, stderr: ${err}")
  endif()
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "batch -o ${out} ${case} changed the files:\n${before}\nto\n${after}")
  endif()
endforeach()

# -o - gives the summary on standard output, and no file named "-".
execute_process(COMMAND ${CLI} batch run/schedule.csv -o ${WORK}/summary.csv --quiet WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
execute_process(COMMAND ${CLI} batch run/schedule.csv -o - --quiet WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc2 OUTPUT_VARIABLE printed)
file(READ ${WORK}/summary.csv written)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT printed STREQUAL written OR EXISTS ${WORK}/-)
  message(FATAL_ERROR "batch -o -: exit ${rc2}, printed\n${printed}\nthe file holds\n${written}")
endif()

# A member that cannot be checked: the run and the merge of its shards both exit 1 with the same summary.
file(APPEND ${WORK}/run/schedule.csv "NOFILE,missing.sec,loads/C1.csv\n")
execute_process(COMMAND ${CLI} batch ${WORK}/run/schedule.csv -o ${WORK}/whole.csv --quiet RESULT_VARIABLE rc)
foreach(k 1 2)
  execute_process(COMMAND ${CLI} batch ${WORK}/run/schedule.csv -o ${WORK}/part${k}.csv --shard ${k}/2 --quiet)
endforeach()
execute_process(COMMAND ${CLI} batch-merge ${WORK}/part2.csv ${WORK}/part1.csv -o ${WORK}/merged.csv
  RESULT_VARIABLE rc2 ERROR_VARIABLE err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/whole.csv ${WORK}/merged.csv RESULT_VARIABLE diff)
if(NOT rc EQUAL 1 OR NOT rc2 EQUAL 1 OR NOT diff EQUAL 0
    OR NOT err STREQUAL "1 of 3 members could not be checked; their rows in \"${WORK}/merged.csv\" say why.\n")
  message(FATAL_ERROR "merge with an ERROR row: run exit ${rc}, merge exit ${rc2}, same summary: ${diff}, stderr: ${err}")
endif()

# A part whose member row was changed is refused, and nothing is written.
file(READ ${WORK}/part1.csv text)
string(REPLACE "\n1,C1," "\n1,C5," text "${text}")
file(WRITE ${WORK}/part1-edited.csv "${text}")
execute_process(COMMAND ${CLI} batch-merge ${WORK}/part1-edited.csv ${WORK}/part2.csv -o ${WORK}/refused.csv
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "part1-edited.csv\" was changed after batch wrote it.*\\(line [0-9]+\\)" OR EXISTS ${WORK}/refused.csv)
  message(FATAL_ERROR "an edited part: exit ${rc}, stderr: ${err}")
endif()
