# The example sections of the three builders, each made by korsec-cli with
# the shape's default values.
#   cmake -DCLI=<korsec-cli> -DSRC=<source dir> -DOUT=<dir> -P BuilderExamples.cmake
# rebuilds every example into OUT and fails when one differs from the file in
# SRC/examples; with -DUPDATE=ON it writes them into SRC/examples instead.
set(_examples
  "typical 0 typical-00-rect-column"
  "typical 1 typical-01-rect-beam"
  "typical 2 typical-02-circular-column"
  "typical 3 typical-03-i-section"
  "typical 4 typical-04-t-section"
  "typical 5 typical-05-channel"
  "typical 6 typical-06-angle"
  "typical 7 typical-07-taper"
  "typical 8 typical-08-ellipse"
  "typical 9 typical-09-general-i"
  "typical 10 typical-10-taper-t"
  "typical 11 typical-11-taper-angle"
  "typical 12 typical-12-taper-i"
  "typical 13 typical-13-rounded-ends"
  "typical 14 typical-14-rounded-elliptic-corners"
  "steel 0 steel-00-rectangle"
  "steel 1 steel-01-rect-hollow"
  "steel 2 steel-02-circular"
  "steel 3 steel-03-i-section"
  "steel 4 steel-04-t-section"
  "steel 5 steel-05-channel"
  "steel 6 steel-06-angle"
  "steel 7 steel-07-cross"
  "steel 8 steel-08-tube"
  "steel 9 steel-09-general-i"
  "composite 0 composite-00-rect-rc-column"
  "composite 1 composite-01-circular-rc-column"
  "composite 2 composite-02-rect-rc-beam"
  "composite 3 composite-03-rect-src-column"
  "composite 4 composite-04-circular-src-column"
  "composite 5 composite-05-rect-src-beam"
  "composite 6 composite-06-rect-cft"
  "composite 7 composite-07-circular-cft"
  "composite 8 composite-08-rect-src-with-tube"
  "composite 9 composite-09-circular-src-with-tube")

if(UPDATE)
  set(OUT ${SRC}/examples)
endif()
file(MAKE_DIRECTORY ${OUT})
foreach(entry ${_examples})
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 kind)
  list(GET parts 1 shape)
  list(GET parts 2 name)
  execute_process(COMMAND ${CLI} build ${kind} --shape ${shape} -o ${OUT}/${name}.sec
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: build failed (${rc}): ${err}")
  endif()
  if(NOT UPDATE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.sec ${SRC}/examples/${name}.sec
      RESULT_VARIABLE diff)
    if(NOT diff EQUAL 0)
      message(FATAL_ERROR "${name}.sec made by the builder differs from examples/${name}.sec")
    endif()
  endif()
endforeach()
