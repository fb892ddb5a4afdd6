# Helpers shared by every folder: one library per subsystem, one test program per subsystem.
# Sources are gathered by glob (re-checked at every build), so adding a file needs no CMake edit.

# Headers that nearly every file includes, precompiled when KESTRION_PCH is on: the standard
# library for every target, the Qt widgets for the window layer and the UI tests, GoogleTest for
# the test programs. Targets of one kind (library, Qt library, test, Qt test) are built with the
# same flags, so the first of each kind compiles the headers and the others reuse them.
set(KESTRION_PCH_STD <algorithm> <cstdint> <cstdio> <cstring> <functional> <memory> <string>
    <string_view> <vector>)
set(KESTRION_PCH_QT <QApplication> <QKeyEvent> <QLabel> <QLineEdit> <QPlainTextEdit> <QPushButton>
    <QTimer> <QWidget>)
set(KESTRION_PCH_TEST <gtest/gtest.h> <filesystem> <fstream>)

# Whether a target marked QT (`marked`) or linking `deps` is built with Qt's flags: the libraries
# that are, directly or through another library, are kept in the global property KESTRION_QT_LIBRARIES.
function(kestrion_qt_flags result marked)
  set(${result} ${marked} PARENT_SCOPE)
  get_property(qt_libraries GLOBAL PROPERTY KESTRION_QT_LIBRARIES)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST qt_libraries)
      set(${result} ON PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# kestrion_precompile(TARGET KIND): KIND is LIBRARY, QT_LIBRARY, TEST, QT_TEST or QT_UI_TEST.
function(kestrion_precompile target kind)
  if(NOT KESTRION_PCH)
    return()
  endif()
  get_property(holder GLOBAL PROPERTY KESTRION_PCH_HOLDER_${kind})
  if(holder)
    target_precompile_headers(${target} REUSE_FROM ${holder})
    return()
  endif()
  set(headers ${KESTRION_PCH_STD})
  if(kind MATCHES "^QT_")
    list(APPEND headers ${KESTRION_PCH_QT})
  endif()
  if(kind MATCHES "TEST$")
    list(APPEND headers ${KESTRION_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_property(GLOBAL PROPERTY KESTRION_PCH_HOLDER_${kind} ${target})
endfunction()

# kestrion_library(NAME [DEPS lib...] [QT])
#   Builds the *.cpp of the current folder into the static library kestrion_NAME.
#   Only libraries marked QT may link Qt; everything a batch tool needs must stay free of it.
function(kestrion_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A subsystem not built yet: an empty interface, so that its dependents configure.
    add_library(kestrion_${name} INTERFACE)
    target_include_directories(kestrion_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kestrion_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(kestrion_${name} STATIC ${sources})
  target_include_directories(kestrion_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kestrion_${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    target_link_libraries(kestrion_${name} PUBLIC Qt6::Widgets)
    set_target_properties(kestrion_${name} PROPERTIES AUTOMOC ON)
  endif()
  kestrion_qt_flags(qt ${ARG_QT} ${ARG_DEPS})
  if(qt)
    set_property(GLOBAL APPEND PROPERTY KESTRION_QT_LIBRARIES kestrion_${name})
    kestrion_precompile(kestrion_${name} QT_LIBRARY)
  else()
    kestrion_precompile(kestrion_${name} LIBRARY)
  endif()
endfunction()

# kestrion_tests(FOLDER [DEPS lib...] [QT] [FIXTURE name] [ENV VAR value])
#   Builds tests/FOLDER/*.cpp into the GoogleTest program test_NAME (NAME: FOLDER with "_" for "/",
#   so data/sql gives test_data_sql) and registers its cases with CTest.
#   QT programs run on the offscreen platform. FIXTURE names a CTest fixture every case requires;
#   ENV sets one more variable in the cases' environment.
function(kestrion_tests folder)
  cmake_parse_arguments(ARG "QT" "FIXTURE" "DEPS;ENV" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  # Test files name their fixtures and case tables alike in anonymous namespaces: one file, one unit.
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock kestrion_testsupport)
  target_compile_definitions(test_${name} PRIVATE
    KESTRION_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KESTRION_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_QT)
    target_sources(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_environment.cpp)
    target_link_libraries(test_${name} PRIVATE Qt6::Widgets Qt6::Test kestrion_platform)
    set_target_properties(test_${name} PROPERTIES AUTOMOC ON)
  endif()
  # Qt's test library adds a flag of its own: UI test programs share their headers with each other.
  kestrion_qt_flags(qt ${ARG_QT} ${ARG_DEPS})
  if(ARG_QT)
    kestrion_precompile(test_${name} QT_UI_TEST)
  elseif(qt)
    kestrion_precompile(test_${name} QT_TEST)
  else()
    kestrion_precompile(test_${name} TEST)
  endif()
  # `make test` builds what the test programs need and nothing more (kestrion_test_programs).
  add_dependencies(kestrion_test_programs test_${name})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_ENV)
    # A second property, not a list entry: lists do not survive the hand-over to test discovery.
    list(GET ARG_ENV 0 variable)
    list(GET ARG_ENV 1 value)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${variable}=set:${value}")
  endif()
  if(ARG_FIXTURE)
    list(APPEND properties FIXTURES_REQUIRED ${ARG_FIXTURE})
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()
