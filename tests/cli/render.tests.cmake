# chart, report and tables: pictures, PDF reports and workbooks written by the
# command line (only where the render library is built).
if(NOT KORSEC_GUI)
  return()
endif()
set(_out ${CMAKE_BINARY_DIR}/test-output)
set(_col ${_ex}/column800x1000.sec)
set(_loads ${_ex}/column800x1000_loads.csv)

foreach(kind pm mm mphi section pmm)
  add_test(NAME cli.chart_${kind} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli}
    "-DARGS=chart;${kind};${_col};--mesh-size;50;--loads;${_loads};--all-loads;--critical;--size;600x480"
    -DOUT=${_out}/cli-chart-${kind}.png -DMIN_SIZE=1500 -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/writes_file.cmake)
endforeach()

foreach(kind fig txt section loads)
  add_test(NAME cli.report_${kind} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli}
    "-DARGS=report;${kind};${_col};${_loads};--mesh-size;50;--steps;12"
    -DOUT=${_out}/cli-report-${kind}.pdf -DMIN_SIZE=2000 -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/writes_file.cmake)
endforeach()

add_test(NAME cli.tables_workbook COMMAND ${CMAKE_COMMAND} -DCLI=${_cli}
  "-DARGS=tables;${_col};${_loads};--mesh-size;100;--steps;6"
  -DOUT=${_out}/cli-tables.xlsx -DMIN_SIZE=5000 -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/writes_file.cmake)

add_test(NAME cli.tables_csv COMMAND ${_cli} tables ${_col} --table 3)
set_tests_properties(cli.tables_csv PROPERTIES PASS_REGULAR_EXPRESSION "^NUM,X,Y,Dia,\n1,-340.000,-440.000,25.00,\n")

add_test(NAME cli.chart_bad_size COMMAND ${_cli} chart section ${_col} --size 10 -o ${_out}/never.png)
set_tests_properties(cli.chart_bad_size PROPERTIES PASS_REGULAR_EXPRESSION "A picture size is WIDTHxHEIGHT")
