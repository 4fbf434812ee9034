# korsec-cli tables: a workbook that cannot hold its sheets is refused before the work.
if(NOT KORSEC_GUI)
  return()
endif()
add_test(NAME cli.tables_too_many_rows COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSEC=${_ex}/column800x1000.sec
  -DWORK=${CMAKE_BINARY_DIR}/test-output/cli-tables-rows -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/workbook_rows.cmake)
