# korsec-cli's CAD exchange commands run as a user would.
set(_out ${CMAKE_BINARY_DIR}/test-output)
set(_fix ${CMAKE_CURRENT_SOURCE_DIR}/cad/fixtures)

add_test(NAME cli.import_dxf COMMAND ${_cli} import-dxf ${_fix}/r2000_lwpolyline_hatch.dxf -o ${_out}/cli-import.sec)
set_tests_properties(cli.import_dxf PROPERTIES PASS_REGULAR_EXPRESSION
  "\"NCONC_POINT\": 4,.*\"NSTEELPOLY\": 3,.*\"NBAR\": 4,")

add_test(NAME cli.import_dxf_bad_number COMMAND ${_cli} import-dxf ${PROJECT_SOURCE_DIR}/fuzz/corpus/dxf/badnumber.dxf)
set_tests_properties(cli.import_dxf_bad_number PROPERTIES WILL_FAIL TRUE)

add_test(NAME cli.dxf_round_trip COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSEC=${_ex}/square400.sec
  -DOUT=${_out}/cli-roundtrip -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_round_trip.cmake)

find_program(KORSEC_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(KORSEC_SYSTEM_PYTHON)
  add_test(NAME cli.export_dxf_read_by_ezdxf COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DPY=${KORSEC_SYSTEM_PYTHON}
    -DSEC=${_ex}/square400.sec -DOUT=${_out}/cli-ezdxf.dxf -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/cad/check_dxf_with_ezdxf.py
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_ezdxf.cmake)
  add_test(NAME cli.export_dxf_steel_read_by_ezdxf COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DPY=${KORSEC_SYSTEM_PYTHON}
    -DDRAWING=${_ex}/composite-column.dxf -DSEC=${_out}/cli-composite.sec -DOUT=${_out}/cli-composite.dxf
    -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/cad/check_dxf_with_ezdxf.py -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_ezdxf.cmake)
  set_tests_properties(cli.export_dxf_read_by_ezdxf cli.export_dxf_steel_read_by_ezdxf PROPERTIES
    SKIP_REGULAR_EXPRESSION "ezdxf is not installed")
endif()

add_test(NAME cli.export_xtract COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSEC=${_ex}/square400.sec
  -DOUT=${_out}/cli-section.xtract -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_xtract.cmake)

add_test(NAME cli.import_cad_without_application COMMAND ${CMAKE_COMMAND} -DCLI=${_cli}
  -DOUT=${_out}/cli-cad.sec -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_no_application.cmake)
