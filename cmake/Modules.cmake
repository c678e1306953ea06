# snorf_module(NAME SOURCES ... DEPS ...): a static library of ours with the repository root as
# include root, so every include reads "engine/kernel/...", "game/core/..." and so on.
function(snorf_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE snorf_warnings)
endfunction()

# snorf_tests(NAME SOURCES ... DEPS ...): one GoogleTest program, its cases registered with CTest.
function(snorf_tests name)
  if(NOT SNORF_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main snorf_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SNORF_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# snorf_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program.
function(snorf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main snorf_warnings)
endfunction()
