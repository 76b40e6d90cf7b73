# Which Qt the project builds with: 5.15 by default, 6.4 or later with
# -DQUELT_QT_MAJOR=6. Every target links Qt through the versionless names
# (Qt::Core, Qt::Widgets, ...), which both provide, so nothing else depends on
# the choice.
set(QUELT_QT_MAJOR 5 CACHE STRING "Qt major version to build with: 5 or 6")
set_property(CACHE QUELT_QT_MAJOR PROPERTY STRINGS 5 6)

set(quelt_qt_components Core Gui Widgets SerialPort PrintSupport Sql Svg Test LinguistTools)
if(QUELT_QT_MAJOR STREQUAL "5")
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${quelt_qt_components})
elseif(QUELT_QT_MAJOR STREQUAL "6")
  find_package(Qt6 6.4 REQUIRED COMPONENTS ${quelt_qt_components} Core5Compat)
else()
  message(FATAL_ERROR "QUELT_QT_MAJOR must be 5 or 6, not '${QUELT_QT_MAJOR}'")
endif()
message(STATUS "Building with Qt ${Qt${QUELT_QT_MAJOR}_VERSION}")

# QTextCodec (the Windows-1251 device and production texts, the locale codec)
# left Qt Core in Qt 6 for the Core5Compat module. Whatever uses it links this
# target, which is empty on Qt 5.
add_library(quelt_qt_compat INTERFACE)
if(QUELT_QT_MAJOR STREQUAL "6")
  target_link_libraries(quelt_qt_compat INTERFACE Qt::Core5Compat)
endif()
