# Helpers for tests, benchmarks and fuzz targets.
#
#   slots_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib... [LABELS unit|integration|slow] [ENV K=V...])
#
# Test programs link the shared test main (leak check on), and each gtest case becomes its own
# ctest test. The label "unit" marks what the sanitizer build runs in CI; "integration" and
# "slow" tests run in the dev build only.

include(GoogleTest)

function(slots_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  slots_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} slots_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    SLOTS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SLOTS_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    SLOTS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(slots_add_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  slots_target_defaults(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# libFuzzer targets build only in the fuzz configuration (clang with -fsanitize=fuzzer);
# `fuzz_targets` builds all of them and nothing else.
if(SLOTS_FUZZ)
  add_custom_target(fuzz_targets)
endif()

function(slots_add_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SLOTS_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  slots_target_defaults(${F_NAME})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  add_dependencies(fuzz_targets ${F_NAME})
endfunction()
