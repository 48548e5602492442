# One static library per source folder: every .cpp directly in the folder is part of it.
#   tarvel_module(engine_core DEPS nlohmann_json::nlohmann_json)
function(tarvel_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test executable per tested folder: every *Test.cpp in tests/<dir>.
#   tarvel_tests(engine_core_tests DEPS engine_core)
function(tarvel_tests name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(NOT srcs)
    return()
  endif()
  # Tests of the game run each test in a fresh game root.
  if(NOT name MATCHES "^engine_")
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/FreshRootPerTest.cpp)
    list(APPEND M_DEPS game_data)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${M_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  # Game tests read the packaged content and tables, so building a test builds them first.
  if(NOT name MATCHES "^engine_")
    add_dependencies(${name} content tables)
  endif()
  target_compile_definitions(${name} PRIVATE
    TARVEL_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TARVEL_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    TARVEL_RESOURCES_DIR="${TARVEL_RESOURCES_DIR}"
    TARVEL_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every folder below the current one (up to two levels) that has a CMakeLists.txt, in name order.
# The order among engine modules is fixed by the caller where one links another.
function(tarvel_add_subdirs)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
