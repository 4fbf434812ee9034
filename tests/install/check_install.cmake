# Installs the build tree BUILD_DIR into the staging directory DESTDIR (under
# the tree's PREFIX) and checks what a desktop needs is in place: the two
# programs, the menu entry, the icon and the section file type.
# Run with cmake -DBUILD_DIR=... -DDESTDIR=... -DPREFIX=... -DBINDIR=bin
#   -DDATADIR=share [-DVALIDATE=desktop-file-validate] -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${DESTDIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${DESTDIR}" ${CMAKE_COMMAND} --install "${BUILD_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(root "${DESTDIR}${PREFIX}")
set(desktop "${root}/${DATADIR}/applications/korsec.desktop")
set(icon "${root}/${DATADIR}/icons/hicolor/128x128/apps/korsec.png")
set(mime "${root}/${DATADIR}/mime/packages/korsec.xml")
foreach(f "${root}/${BINDIR}/korsec" "${root}/${BINDIR}/korsec-cli" "${desktop}" "${icon}" "${mime}")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The installed command line runs on its own.
execute_process(COMMAND "${root}/${BINDIR}/korsec-cli" --help RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed korsec-cli --help failed (${rc}): ${err}")
endif()

# The menu entry starts the program on a file, shows the icon, and names the
# file type the type definition declares.
file(STRINGS "${desktop}" lines)
foreach(expected "Name=KOR Section" "Exec=korsec %f" "Icon=korsec" "Categories=Science;Engineering;"
                 "MimeType=application/x-korsec-section;")
  if(NOT expected IN_LIST lines)
    message(FATAL_ERROR "korsec.desktop lacks the line \"${expected}\"")
  endif()
endforeach()
file(READ "${mime}" types)
foreach(expected "type=\"application/x-korsec-section\"" "pattern=\"*.sec\"")
  string(FIND "${types}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "korsec.xml lacks ${expected}")
  endif()
endforeach()

# The icon is a PNG of the size its folder says: signature, then the IHDR
# chunk with width and height 128.
file(READ "${icon}" head LIMIT 24 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a0000000d494844520000008000000080")
  message(FATAL_ERROR "korsec.png is not a 128 x 128 PNG: ${head}")
endif()

if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${desktop}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate korsec.desktop:\n${out}")
  endif()
endif()
