# Writers that cannot write fail with exit status 1 and say why, and never
# destroy the file that was there.
set(_work ${CMAKE_BINARY_DIR}/test-output/cli-fails)
set(_same "^Cannot create file \"[^\"]*\". It is the same file as the input \"[^\"]*\"\n$")

# fails_safely(NAME ARGS command line... MESSAGE regex [SET -Dsettings of fails_safely.cmake...])
# ARGS may name @W@, the test's own fresh folder.
function(fails_safely name)
  cmake_parse_arguments(PARSE_ARGV 1 F "" "MESSAGE" "ARGS;SET")
  set(work ${_work}/${name})
  string(REPLACE "@W@" "${work}" args "${F_ARGS}")
  string(REPLACE "@W@" "${work}" settings "${F_SET}")
  add_test(NAME cli.fails_${name} COMMAND ${CMAKE_COMMAND} -DCLI=${_cli} "-DARGS=${args}" "-DMESSAGE=${F_MESSAGE}"
    -DWORK=${work} ${settings} -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/fails_safely.cmake)
endfunction()

set(_sec ${_ex}/square400.sec)
fails_safely(stdout_full ARGS info ${_sec} SET -DSTDOUT=/dev/full
  MESSAGE "^Cannot write to standard output. No space left on device\n$")
# More output than a pipe holds, for a reader that reads none of it.
fails_safely(stdout_closed_pipe ARGS pmm ${_ex}/column800x1000.sec --json --steps 300 SET -DCLOSED_PIPE=ON
  MESSAGE "^Cannot write to standard output. Broken pipe\n$")
fails_safely(resave_empty_name ARGS resave ${_sec} SET -DEMPTY_NAME=ON
  MESSAGE "^Cannot create file \"\". The file name is empty\n$")
fails_safely(export_dxf_over_input ARGS export-dxf @W@/a.sec -o @W@/a.sec SET -DKEEP=@W@/a.sec -DFROM=${_sec}
  MESSAGE "${_same}")
fails_safely(resave_over_input ARGS resave @W@/a.sec @W@/./a.sec SET -DKEEP=@W@/a.sec -DFROM=${_sec}
  MESSAGE "${_same}")

if(KORSEC_GUI)
  set(_col ${_ex}/column800x1000.sec)
  set(_loads ${_ex}/column800x1000_loads.csv)
  fails_safely(report_onto_folder ARGS report section ${_col} -o @W@/old.pdf SET -DMKDIR=old.pdf
    MESSAGE "^Cannot create file \"[^\"]*\". It is a folder, not a file\n$")
  fails_safely(report_into_readonly_folder ARGS report section ${_col} -o @W@/old.pdf SET -DKEEP=@W@/old.pdf -DLOCK=ON
    MESSAGE "^Cannot create file \"[^\"]*\". The folder \"[^\"]*\" is read-only\n$")
  fails_safely(report_onto_device ARGS report section ${_col} -o /dev/full
    MESSAGE "^Cannot create file \"/dev/full\". It is a device, pipe or socket, not a regular file\n$")
  fails_safely(tables_csv_over_loads ARGS tables ${_col} @W@/L.csv --table 3 --csv @W@/L.csv
    SET -DKEEP=@W@/L.csv -DFROM=${_loads} MESSAGE "${_same}")
endif()
