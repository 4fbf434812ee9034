find_package(CLI11 CONFIG QUIET)
find_package(nlohmann_json 3 REQUIRED)

# Each subcommand lives in its own file under src/cli and registers itself.
file(GLOB KORSEC_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/cli/*.cpp)
add_executable(korsec-cli ${KORSEC_CLI_SOURCES})
target_link_libraries(korsec-cli PRIVATE korsec_core nlohmann_json::nlohmann_json)
if(TARGET CLI11::CLI11)
  target_link_libraries(korsec-cli PRIVATE CLI11::CLI11)
endif()
target_compile_options(korsec-cli PRIVATE ${KORSEC_WARNINGS})

# The picture, report and workbook commands draw with the render library.
if(KORSEC_GUI)
  file(GLOB KORSEC_CLI_QT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/cli/qt/*.cpp)
  target_sources(korsec-cli PRIVATE ${KORSEC_CLI_QT_SOURCES})
  target_link_libraries(korsec-cli PRIVATE korsec_render)
endif()
