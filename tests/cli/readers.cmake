# Files that are not what they claim to be give a message and exit 1, never a
# result, a hang or raw control bytes on the terminal.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(COL ${EX}/column800x1000.sec)
set(LOADS ${EX}/column800x1000_loads.csv)

function(expect_error pattern)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${ARGN}: exit ${rc}, stderr: ${err}")
  endif()
endfunction()

# The example cut inside its bar block, and a file with no section at all.
file(READ ${COL} text)
string(FIND "${text}" "BAR,7," cut)
string(SUBSTRING "${text}" 0 ${cut} head)
file(WRITE ${OUT}/cut.sec "${head}")
expect_error("REBAR START is not closed by REBAR END: the file ends inside its block \\(line 9\\)" info ${OUT}/cut.sec)
expect_error("REBAR START is not closed by REBAR END" pm ${OUT}/cut.sec)
file(WRITE ${OUT}/empty.sec "")
expect_error("The file holds no section" info ${OUT}/empty.sec)
expect_error("The file holds no section" info ${EX}/composite-column.dxf)

# Devices and pipes are refused at once.
expect_error("\"/dev/zero\". It is not a regular file" info /dev/zero)
execute_process(COMMAND mkfifo ${OUT}/pipe.csv RESULT_VARIABLE rc)
if(rc EQUAL 0)
  expect_error("It is not a regular file" check ${COL} ${OUT}/pipe.csv --mesh-size 100)
  expect_error("It is not a regular file" info ${OUT}/pipe.csv)
endif()

# A number with thousands separators is refused with its line.
file(WRITE ${OUT}/separators.csv "No,LoadComb,P,Mx,My\r\n1,ULS1,-6,000,000,150000000,900000000\r\n")
expect_error("This load combination has 7 fields where the header has 5.*\\(line 2\\)"
  check ${COL} ${OUT}/separators.csv --mesh-size 100)

# A NUL byte of the file is shown escaped, never raw.
execute_process(COMMAND printf "No,LoadComb,P,Mx,My\\n1,A,1\\0002,0,0\\n" OUTPUT_FILE ${OUT}/nul.csv)
expect_error("'1\\\\x002' is not a valid floating point value \\(line 2\\)" check ${COL} ${OUT}/nul.csv --mesh-size 100)

# The check's own export, with a trailing blank line, imports to the same loads;
# a long import says how far it is on stderr.
execute_process(COMMAND ${CLI} check ${COL} ${LOADS} --mesh-size 100 RESULT_VARIABLE rc OUTPUT_VARIABLE first)
file(WRITE ${OUT}/export.csv "${first}\n")
execute_process(COMMAND ${CLI} check ${COL} ${OUT}/export.csv --mesh-size 100 --progress-interval 0
  RESULT_VARIABLE rc OUTPUT_VARIABLE second ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT first STREQUAL second OR NOT first MATCHES "1,ULS1,-6000.000,150.000,900.000,")
  message(FATAL_ERROR "export and import again: exit ${rc}\n${first}\n${second}\n${err}")
endif()
if(NOT err MATCHES "Reading load combinations: 7 lines \\(100%\\)")
  message(FATAL_ERROR "no progress on stderr: ${err}")
endif()

# Drawings: layer names regardless of case, what is left out on stderr, and a
# drawing without a section refused.
set(poly "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\npoly\n90\n3\n70\n1\n10\n0\n20\n0\n10\n100\n20\n0\n10\n0\n20\n100\n")
file(WRITE ${OUT}/lower.dxf "${poly}0\nENDSEC\n0\nEOF\n")
execute_process(COMMAND ${CLI} import-dxf ${OUT}/lower.dxf RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"NCONC_POINT\": 3,")
  message(FATAL_ERROR "layer poly: exit ${rc}, ${out}")
endif()
execute_process(COMMAND ${CLI} import-dxf ${FIX}/r2000_lwpolyline_hatch.dxf RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT err MATCHES "The drawing has 2 polylines on layer POLY: the last one is the concrete outline")
  message(FATAL_ERROR "two outlines: exit ${rc}, ${err}")
endif()
string(REPLACE "poly" "WALLS" walls "${poly}")
file(WRITE ${OUT}/walls.dxf "${walls}0\nENDSEC\n0\nEOF\n")
expect_error("The drawing holds no section: no polyline on layer POLY or STEEL and no circle." import-dxf ${OUT}/walls.dxf)
