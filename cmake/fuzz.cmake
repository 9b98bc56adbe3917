# The fuzzing build: the readers of outside text, built with Clang's coverage and sanitizers, and a fuzz target for
# each. It leaves out the programs, the content and the tests; tests/fuzz/run builds and runs it.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOPSY_FUZZ needs Clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(TOPSY_SANITIZE)
    message(FATAL_ERROR "TOPSY_FUZZ brings its own sanitizers; leave TOPSY_SANITIZE off")
endif()

# Clang 14 cannot emit coroutines that are both covered and checked for calls through mistyped function pointers, so
# that one check is left out.
set(TOPSY_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all)
# Every library is instrumented for coverage; only the fuzz targets link the fuzzer's own main.
add_compile_options(-fsanitize=fuzzer-no-link ${TOPSY_FUZZ_SANITIZERS} -fno-omit-frame-pointer)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(${TOPSY_FUZZ_SANITIZERS})

add_subdirectory(src/engine)
add_subdirectory(src/foundation)
add_subdirectory(src/services)
add_subdirectory(src/monetization)
add_subdirectory(tests/fuzz)
