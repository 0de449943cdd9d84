# hm_library(<name> [DEPS <targets>...])
# One static library per source folder, made of every .cpp in that folder.
# Includes are written from the repository root: "engine/core/log.h".
function(hm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# hm_test(<folder relative to tests/> <library> [DEPS ...])
# One GoogleTest program per folder, every .cpp in it. Tests run in the build
# folder, where the generated data set lives; HM_SOURCE_DIR_PATH and
# HM_BUILD_DIR_PATH are compiled in, HM_SOURCE_DIR is also in the environment.
function(hm_test folder lib)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${folder}")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} hm_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${exe} PRIVATE HM_SOURCE_DIR_PATH="${PROJECT_SOURCE_DIR}"
                                             HM_BUILD_DIR_PATH="${PROJECT_BINARY_DIR}")
  # The application's tests run whole games (a simulation on the workers and a
  # software renderer filling every pixel on the game's thread): each counts as
  # two processors, so a busy machine does not starve their frames.
  set(processors 1)
  if(folder STREQUAL "app")
    set(processors 2)
  endif()
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "HM_SOURCE_DIR=${PROJECT_SOURCE_DIR}" PROCESSORS ${processors})
endfunction()

# hm_bench(<name> <sources...> DEPS ...): a Google Benchmark program, built, never run as a test.
# Each counts every heap call and keeps to its own folder and a quiet log (bench/harness/).
function(hm_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hm_bench_process hm_heap_count benchmark::benchmark benchmark::benchmark_main)
endfunction()
