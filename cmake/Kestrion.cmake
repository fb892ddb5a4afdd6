# Helpers shared by every folder: one library per subsystem, one test program per subsystem.
# Sources are gathered by glob (re-checked at every build), so adding a file needs no CMake edit.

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
endfunction()

# kestrion_tests(NAME [DEPS lib...] [QT] [FIXTURE name] [ENV VAR value])
#   Builds tests/NAME/*.cpp into the GoogleTest program test_NAME and registers its cases with CTest.
#   QT programs run on the offscreen platform. FIXTURE names a CTest fixture every case requires;
#   ENV sets one more variable in the cases' environment.
function(kestrion_tests name)
  cmake_parse_arguments(ARG "QT" "FIXTURE" "DEPS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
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
