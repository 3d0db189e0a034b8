# zv_package(<name> [DEPS <targets>...] [SYSTEM_LIBS <libs>...] [TEST_LIBS <libs>...])
#
# Declares one package of the tree as the static library zv_<name>: sources are
# every .cpp under source/common (and source/ios), public headers live under
# include/. Tests in tests/*.cpp become zv_<name>_tests, registered with CTest
# under the label <name> so `ctest -L <name>` runs one package. Every test binary
# links zv_testsupport; TEST_LIBS adds more, such as zv_testsupport_gl.
function(zv_package name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_LIBS;TEST_LIBS" ${ARGN})
  set(target zv_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/source/common/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/source/ios/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
                               PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/source")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_LIBS})
  endif()

  if(ZV_BUILD_TESTS)
    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(test_sources)
      add_executable(${target}_tests ${test_sources})
      target_include_directories(${target}_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
      target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} zv_testsupport
                            GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${target}_tests PRIVATE
        ZV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        ZV_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
      # Mesa's GL driver keeps thread-local storage that ASan's __tls_get_addr interception
      # mishandles, which crashes LeakSanitizer's end-of-process check; leaks are still checked.
      gtest_discover_tests(${target}_tests
        PROPERTIES LABELS ${name} ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()

# zv_fuzz_target(<name> SOURCE <file> LIBS <targets> CORPUS <dir>)
# A libFuzzer target (clang, ZV_BUILD_FUZZ) run by CTest over its seed corpus
# and then for a few seconds of fresh inputs.
function(zv_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;SECONDS" "LIBS" ${ARGN})
  if(NOT ZV_BUILD_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 5)
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCE})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  # New inputs go to a corpus folder in the build tree; the seeds stay untouched.
  set(work "${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_corpus")
  add_test(NAME fuzz.${name}
           COMMAND sh -c "mkdir -p '${work}' && exec '$<TARGET_FILE:fuzz_${name}>' -max_total_time=${ARG_SECONDS} -timeout=10 -rss_limit_mb=2048 -artifact_prefix='${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}_' '${work}' '${ARG_CORPUS}'")
  set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz")
endfunction()
