# Usage errors exit with 2, file errors with 1 and the message on stderr.
execute_process(COMMAND ${CLI} info RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "missing argument gave ${rc}, expected 2")
endif()
execute_process(COMMAND ${CLI} info /nonexistent/x.sec RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR NOT err MATCHES "Cannot open file \"/nonexistent/x.sec\"")
  message(FATAL_ERROR "missing file gave ${rc}: ${err}")
endif()
