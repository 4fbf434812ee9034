# Every writer writes through the temporary file it opened and flushes the
# folder after the rename: a text file, the workbook and the PDF report.
function(writes_through_descriptor name)
  add_test(NAME cli.writes_through_descriptor_${name} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} "-DARGS=${ARGN}"
    -DNAME=${name} -DWORK=${CMAKE_BINARY_DIR}/test-output/cli-descriptor/${name}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/writes_through_descriptor.cmake)
  set_tests_properties(cli.writes_through_descriptor_${name} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
endfunction()
writes_through_descriptor(section.sec resave ${_ex}/square400.sec {OUT})
if(KORSEC_GUI)
  writes_through_descriptor(book.xlsx tables ${_ex}/square400.sec --mesh-size 100 -o {OUT})
  writes_through_descriptor(report.pdf report section ${_ex}/square400.sec -o {OUT})
endif()
