# Without a CAD automation server, import-cad says so and writes nothing.
file(REMOVE ${OUT})
execute_process(COMMAND ${CLI} import-cad -o ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR NOT err MATCHES "No CAD application is running" OR EXISTS ${OUT})
  message(FATAL_ERROR "import-cad gave ${rc}: ${err}")
endif()
