# `cmake --install`: the programs, and for the desktop program its menu entry,
# its icon and the file type of section files.
include(GNUInstallDirs)

if(TARGET korsec)
  install(TARGETS korsec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/korsec.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/korsec.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/korsec-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME korsec.xml)
endif()
if(TARGET korsec-cli)
  install(TARGETS korsec-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
