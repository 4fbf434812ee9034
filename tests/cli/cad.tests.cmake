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

# A drawing whose circle or point a section file cannot keep is refused,
# naming the entity and its line, and nothing is written.
set(_dxf ${PROJECT_SOURCE_DIR}/fuzz/corpus/dxf)
set(_bar_rule "a bar diameter must be greater than 0 and at most 1000 mm")
function(import_dxf_refuses name message)
  set(work ${_out}/cli-import-refuses/${name})
  add_test(NAME cli.import_dxf_refuses_${name} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli}
    "-DARGS=import-dxf;${_dxf}/${name}.dxf;-o;${work}/out.sec" "-DMESSAGE=^${message}\n$" -DWORK=${work}
    -P ${PROJECT_SOURCE_DIR}/tests/cli/fails_safely.cmake)
endfunction()
import_dxf_refuses(circle-radius-0 "The CIRCLE with handle 2B \\(radius 0\\) makes a bar of 0 mm: ${_bar_rule} \\(line 44\\)")
import_dxf_refuses(circle-radius-negative
  "The CIRCLE with handle 2B \\(radius -8\\) makes a bar of -16 mm: ${_bar_rule} \\(line 44\\)")
import_dxf_refuses(circle-radius-700
  "The CIRCLE with handle 2B \\(radius 700\\) makes a bar of 1400 mm: ${_bar_rule} \\(line 44\\)")
import_dxf_refuses(circle-radius-1e300
  "The CIRCLE with handle 2B \\(radius 1e300\\) makes a bar of 2e\\+300 mm: ${_bar_rule} \\(line 44\\)")
import_dxf_refuses(polyline-absurd "The LWPOLYLINE with handle 2A on layer POLY has a point at \\(1e\\+300, 0\\) mm: a coordinate must lie between -1000000000 and 1000000000 mm \\(line 6\\)")
import_dxf_refuses(units-light-years "The drawing's units, \\$INSUNITS 19 \\(light years\\), are not a cross-section's: .* \\(line 12\\)")
import_dxf_refuses(units-unknown "The drawing's units, \\$INSUNITS 99, are not units the import knows \\(0 to 24\\): .* \\(line 12\\)")

# A drawing in metres or inches becomes millimetres, and the import says so;
# one without units whose section spans 0.45 mm is warned about.
function(import_dxf_units name message extent)
  add_test(NAME cli.import_dxf_units_${name} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DDRAWING=${_dxf}/${name}.dxf
    -DOUT=${_out}/cli-units-${name}.sec "-DMESSAGE=${message}" -DEXTENT=${extent}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cad/cli_units.cmake)
endfunction()
import_dxf_units(units-metres "The drawing is in metres; its coordinates were scaled by 1000 to millimetres." 450.0)
import_dxf_units(units-inches "The drawing is in inches; its coordinates were scaled by 25.4 to millimetres." 457.2)
import_dxf_units(unitless-tiny "The drawing does not give its units and was read as millimetres, and its section then spans 0.45 mm: the drawing may not be in millimetres (give it its units, $INSUNITS, in the CAD program to have them scaled)." 0.45)
