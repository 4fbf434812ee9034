# korsec-cli batch and batch-merge on the building example, as an engineer runs them.
set(_building ${PROJECT_SOURCE_DIR}/examples/building)
set(_batch_work ${CMAKE_BINARY_DIR}/test-output/cli-batch)

# batch_test(NAME script) runs tests/cli/batch_<script>.cmake in a fresh folder of its own.
function(batch_test name)
  add_test(NAME cli.batch_${name} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DBUILDING=${_building} -DEX=${_ex}
    -DWORK=${_batch_work}/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/batch_${name}.cmake)
endfunction()

# --jobs 1 and --jobs 4 give the same summary, and each member's row is what
# check gives for the member alone.
batch_test(jobs_and_check)
# Four shards run by GNU parallel merge into the single run's summary, byte
# for byte; parts of two schedules are refused.
batch_test(shards)
set_tests_properties(cli.batch_shards PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
# Broken rows give ERROR rows and leave the good ones as they are; broken
# schedules and options are refused.
batch_test(broken)
# The summary never replaces the run's inputs or details; -o - prints it;
# a merge exits 1 on ERROR rows and refuses an edited part.
batch_test(outputs)

# Usage errors: exit 2, nothing written.
add_test(NAME cli.batch_usage COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} -DSCHEDULE=${_building}/schedule.csv
  -DOUT=${_batch_work}/usage.csv -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/batch_usage.cmake)
