# Every folder of code is one static library made of the .cpp files it holds,
# so one unit's half-written file never stops another unit's build.
#   om_unit(NAME DIR [FLOORS ...] [PRIVATE LIBS ...])
# FLOORS are the units below it, whose headers its own headers use (linked PUBLIC); PRIVATE
# libraries (SDL, pugixml, zlib, ...) are linked without handing their headers upward.
#
# A unit's headers are reached through a folder of links of its own (build/floors/NAME), holding
# only its folder under the name the code includes it by ("platform/sys", "app", "ParticleEngine").
# A unit thus sees its own folder and, through what it links, the floors below: an include that
# runs up a floor does not compile.
function(om_floor_root name dir out)
  file(RELATIVE_PATH include_name ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "^src/" "" include_name "${include_name}")
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  get_filename_component(parent ${root}/${include_name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${include_name})
    file(CREATE_LINK ${dir} ${root}/${include_name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(om_unit name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PRIVATE")
  om_floor_root(${name} ${dir} root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC om_flags ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE om_flags ${arg_UNPARSED_ARGUMENTS} ${arg_PRIVATE})
  endif()
endfunction()

# One test executable per tests/ folder: om_test(NAME DIR LIBS...)
# Tests run headless (tests/TestMain.cpp picks SDL's dummy drivers), from the build folder.
# A test sees the floors it links and the test support code ("tests/...", through the
# tests_root of the tests/ folder that calls it).
function(om_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${tests_root})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock om_flags)
  target_compile_definitions(${name} PRIVATE
    OM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()
