# materials and check --json on names written in Windows-1252: both
# succeed and show the names decoded ("é" is byte E9, "€" byte 80).
execute_process(COMMAND ${CLI} materials ${SEC} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "materials failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "\"NAME\": \"Béton€\"" OR NOT out MATCHES "\"NAME\": \"Stähl\"")
  message(FATAL_ERROR "materials does not show the names as UTF-8:\n${out}")
endif()

execute_process(COMMAND ${CLI} check ${SEC} ${LOADS} --json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check --json failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "\"LoadComb\": \"Lastfälle 1\"")
  message(FATAL_ERROR "check --json does not show the combination name as UTF-8:\n${out}")
endif()
