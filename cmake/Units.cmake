# Every folder of code is one static library made of the .cpp files it holds,
# so one unit's half-written file never stops another unit's build.
#   om_unit(NAME DIR [LIBS ...])
function(om_unit name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} om_flags ${ARGN})
endfunction()

# One test executable per tests/ folder: om_test(NAME DIR LIBS...)
# Tests run headless (tests/TestMain.cpp picks SDL's dummy drivers), from the build folder.
function(om_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock om_flags)
  target_compile_definitions(${name} PRIVATE
    OM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()
