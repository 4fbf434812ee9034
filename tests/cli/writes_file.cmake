# Runs the command line with ARGS plus "-o OUT" and checks that OUT was
# written and is at least MIN_SIZE bytes.
file(REMOVE ${OUT})
execute_process(COMMAND ${CLI} ${ARGS} -o ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ARGS} failed (${rc}): ${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "${OUT} was not written")
endif()
file(SIZE ${OUT} size)
if(size LESS MIN_SIZE)
  message(FATAL_ERROR "${OUT} has only ${size} bytes")
endif()
