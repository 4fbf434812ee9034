# import-dxf DRAWING -o OUT says MESSAGE on standard error, and the saved
# section reaches EXTENT mm along X (it starts at 0).
file(REMOVE ${OUT})
execute_process(COMMAND ${CLI} import-dxf ${DRAWING} -o ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "${MESSAGE}\n")
  message(FATAL_ERROR "import-dxf gave ${rc}: \"${err}\", expected \"${MESSAGE}\"")
endif()
execute_process(COMMAND ${CLI} info ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE info)
if(NOT rc EQUAL 0 OR NOT info MATCHES "\"ZONE_XMAX\": ${EXTENT},")
  message(FATAL_ERROR "info of the imported section gave ${rc}: ${info}")
endif()
