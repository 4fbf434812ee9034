# export-xtract takes the mesh size from --mesh-size (100 without it) and
# refuses one that is not a number. (file(READ) drops the CRs; the core tests
# check the line ends.)
execute_process(COMMAND ${CLI} export-xtract ${SEC} -o ${OUT} RESULT_VARIABLE rc)
file(READ ${OUT} text)
if(NOT rc EQUAL 0 OR NOT text MATCHES "\t\tMESH = 100\\.00 \n")
  message(FATAL_ERROR "export-xtract without --mesh-size: ${rc}")
endif()
execute_process(COMMAND ${CLI} export-xtract ${SEC} --mesh-size 37.5 -o ${OUT} RESULT_VARIABLE rc)
file(READ ${OUT} text)
if(NOT rc EQUAL 0 OR NOT text MATCHES "\t\tMESH = 37\\.50 \n\t\tCOVER = 35\\.00 \n")
  message(FATAL_ERROR "export-xtract --mesh-size 37.5: ${rc}")
endif()
if(NOT text MATCHES "\t\t-150\\.000, -150\\.000, 490\\.625, 0, rebar\n")
  message(FATAL_ERROR "export-xtract bar line missing")
endif()
execute_process(COMMAND ${CLI} export-xtract ${SEC} --mesh-size abc -o ${OUT}.bad RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "'abc' is not a valid floating point value" OR EXISTS ${OUT}.bad)
  message(FATAL_ERROR "export-xtract --mesh-size abc gave ${rc}: ${err}")
endif()
# A mesh size that `mesh` refuses for the section is refused by export-xtract
# with the same message, and no file is written (1e-9 once gave MESH = 0.00).
file(REMOVE ${OUT}.refused)
foreach(size 1e-9 0 -5)
  execute_process(COMMAND ${CLI} mesh ${SEC} --mesh-size ${size} RESULT_VARIABLE mesh_rc ERROR_VARIABLE mesh_err
    OUTPUT_QUIET)
  execute_process(COMMAND ${CLI} export-xtract ${SEC} --mesh-size ${size} -o ${OUT}.refused RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT mesh_rc EQUAL 1 OR NOT rc EQUAL 1 OR NOT err STREQUAL mesh_err OR NOT err MATCHES "[Mm]esh size"
     OR EXISTS ${OUT}.refused)
    message(FATAL_ERROR "--mesh-size ${size}: mesh gave ${mesh_rc} (${mesh_err}), export-xtract ${rc} (${err})")
  endif()
endforeach()
