# korsec-cli text: which texts take load combinations.
add_test(NAME cli.text_loads COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DCOL=${_ex}/column800x1000.sec
  -DLOADS=${_ex}/column800x1000_loads.csv -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/text_loads.cmake)
