# korsec_render: pictures, charts and printed reports drawn with QPainter.
file(GLOB KORSEC_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/render/*.cpp)
add_library(korsec_render STATIC ${KORSEC_RENDER_SOURCES})
target_link_libraries(korsec_render PUBLIC korsec_core Qt6::Gui Qt6::PrintSupport)
target_compile_options(korsec_render PRIVATE ${KORSEC_WARNINGS})

# korsec_ui: the windows; kept as a library so the window tests link it too.
file(GLOB KORSEC_UI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*/*.h)
add_library(korsec_ui STATIC ${KORSEC_UI_SOURCES})
target_link_libraries(korsec_ui PUBLIC korsec_render Qt6::Widgets Qt6::Svg)
target_compile_options(korsec_ui PRIVATE ${KORSEC_WARNINGS})

file(GLOB KORSEC_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
add_executable(korsec ${KORSEC_APP_SOURCES})
target_link_libraries(korsec PRIVATE korsec_ui)
set_target_properties(korsec_render korsec_ui korsec PROPERTIES AUTOMOC ON)

# The splash picture (a JPEG decoded with libjpeg) and the help page, built
# into the windows library.
find_package(JPEG REQUIRED)
target_link_libraries(korsec_ui PRIVATE JPEG::JPEG)
qt_add_resources(korsec_ui korsec_ui_images PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/src/ui
  FILES ${PROJECT_SOURCE_DIR}/src/ui/images/splash.jpg ${PROJECT_SOURCE_DIR}/src/ui/help/help.html)
