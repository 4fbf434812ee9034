# An exported drawing is read by an independent DXF library with the section's
# polylines and circles.
execute_process(COMMAND ${CLI} export-dxf ${SEC} -o ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "export-dxf failed: ${rc}")
endif()
execute_process(COMMAND ${PY} ${CHECK} ${SEC} ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 77)
  message("ezdxf is not installed")
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "ezdxf read a different section (${rc}): ${out}${err}")
endif()
