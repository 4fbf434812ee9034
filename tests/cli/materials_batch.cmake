# batch --materials: every member takes the library, the summary's head names
# it with its digest, a library a section cannot take makes its members
# ERROR rows naming the file, and the library is never the summary.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/loads)
file(COPY ${EX}/column800x1000.sec DESTINATION ${WORK})
file(COPY ${BUILDING}/loads/C1.csv ${BUILDING}/loads/C2.csv DESTINATION ${WORK}/loads)
file(WRITE ${WORK}/schedule.csv "member,section,loads\nC1,column800x1000.sec,loads/C1.csv\nC2,column800x1000.sec,loads/C2.csv\n")
file(WRITE ${WORK}/laws.json [=[{"concrete": [{"name": "C20", "law": "HOGNESTAD"}]}]=])
file(WRITE ${WORK}/foreign.json [=[{"concrete": [{"name": "C32/40", "law": "HOGNESTAD"}]}]=])

execute_process(COMMAND ${CLI} batch ${WORK}/schedule.csv -o ${WORK}/summary.csv --quiet --materials ${WORK}/laws.json
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/summary.csv summary)
if(NOT rc EQUAL 0 OR NOT summary MATCHES "\n# materials: laws.json, FNV-1a 64 digest [0-9a-f]+\n" OR NOT summary MATCHES "\n2,C2,[^\n]*,(OK|NG),")
  message(FATAL_ERROR "batch with a library: exit ${rc}, ${err}\n${summary}")
endif()

execute_process(COMMAND ${CLI} batch ${WORK}/schedule.csv -o ${WORK}/foreign.csv --quiet --materials ${WORK}/foreign.json
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/foreign.csv summary)
if(NOT rc EQUAL 1 OR NOT summary MATCHES "\n1,C1,[^\n]*ERROR,\"?[^\n]*foreign.json: concrete\\[0\\] \"\"C32/40\"\": the section has no concrete grade")
  message(FATAL_ERROR "batch with a library the section cannot take: exit ${rc}, ${err}\n${summary}")
endif()

execute_process(COMMAND ${CLI} batch ${WORK}/schedule.csv -o ${WORK}/laws.json --quiet --materials ${WORK}/laws.json
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/laws.json kept)
if(NOT rc EQUAL 1 OR NOT err MATCHES "It is the same file as the input" OR NOT kept MATCHES "HOGNESTAD")
  message(FATAL_ERROR "the library as the summary: exit ${rc}, ${err}")
endif()

execute_process(COMMAND ${CLI} batch ${WORK}/schedule.csv -o - --json --quiet --materials ${WORK}/laws.json
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"materials\": {\n    \"file\": \"[^\"]*laws.json\",\n    \"digest\": \"FNV-1a 64 [0-9a-f]+\"\n  },")
  message(FATAL_ERROR "batch --json with a library: exit ${rc}, ${err}\n${out}")
endif()
