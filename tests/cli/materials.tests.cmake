# korsec-cli materials and --materials: the law library, a grade library
# with laws read from JSON, and its refusals.
set(_mat_work ${CMAKE_BINARY_DIR}/test-output/cli-materials)

add_test(NAME cli.materials_laws_text COMMAND ${_cli} materials --text)
set_tests_properties(cli.materials_laws_text PROPERTIES PASS_REGULAR_EXPRESSION
  "Concrete laws\r?\n  DEFAULT +Program default.*  EC2_PARABOLA +EN 1992-1-1 parabola-rectangle \\[EN 1992-1-1[^\n]*\r?\n      fcd +Design strength fcd \\(MPa\\).*STRESS_BLOCK[^\n]*capacity state only.*Concrete tension branches.*STIFFENING.*Steel laws.*BILINEAR.*Esh +Hardening modulus.*Concrete grades\r?\n  C20 +DEFAULT")

add_test(NAME cli.materials_laws_json COMMAND ${_cli} materials --json)
set_tests_properties(cli.materials_laws_json PROPERTIES PASS_REGULAR_EXPRESSION
  "\"LAWS\": {\n    \"concrete\": \\[\n      {\n        \"key\": \"DEFAULT\",.*\"key\": \"MANDER_CONFINED\",.*\"key\": \"legs_x\",\n *\"label\": \"Hoop legs crossing a cut normal to x\".*\"tension\": \\[.*\"steel\": \\[")

# A library applied to the analyses and to the materials listing, and the
# files it refuses with their field.
add_test(NAME cli.materials_file COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DEX=${_ex} -DWORK=${_mat_work}
  -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/materials_file.cmake)

# A law changes the P-M curve.
add_test(NAME cli.materials_pm COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DEX=${_ex} -DWORK=${_mat_work}-pm
  -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/materials_pm.cmake)

# batch gives every member the library and names it in the summary's head.
add_test(NAME cli.materials_batch COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DEX=${_ex}
  -DBUILDING=${PROJECT_SOURCE_DIR}/examples/building -DWORK=${_mat_work}-batch
  -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/materials_batch.cmake)

# A section file with laws and a core re-saves byte for byte.
add_test(NAME cli.resave_laws COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DIN=${PROJECT_SOURCE_DIR}/fuzz/corpus/section/laws-and-core
  -DOUT=${CMAKE_BINARY_DIR}/test-output/cli-resave-laws.sec -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/resave.cmake)
