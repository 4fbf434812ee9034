# Every example section meshes and gives a P-M curve through the command line.
file(GLOB _examples CONFIGURE_DEPENDS ${_ex}/*.sec)
foreach(f ${_examples})
  get_filename_component(name ${f} NAME_WE)
  add_test(NAME cli.example_pm.${name} COMMAND ${_cli} pm ${f} --steps 6)
  set_tests_properties(cli.example_pm.${name} PROPERTIES PASS_REGULAR_EXPRESSION "^Axial_Force,   Moment_M,\n")
endforeach()
