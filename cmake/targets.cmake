# Every source file in and below the calling folder, but for main.cpp.
function(topsy_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles the outside headers that nearly every file includes, and any that follow the target's name.
function(topsy_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <any> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <span>
        <string> <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()

# A library made of the calling folder.
function(topsy_library target)
    topsy_sources(sources)
    add_library(${target} STATIC ${sources})
    topsy_precompile(${target})
endfunction()

# A program that runs the shipped content: the calling folder's main.cpp, linked with the libraries that follow.
function(topsy_program target)
    add_executable(${target} main.cpp)
    target_link_libraries(${target} PRIVATE ${ARGN})
    add_dependencies(${target} shipped-content)
endfunction()

# A test program made of the calling folder, linked with the libraries that follow its name.
function(topsy_tests target)
    topsy_sources(sources)
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE test-support GTest::gmock_main ${ARGN})
    topsy_precompile(${target} <gmock/gmock.h>)
    add_dependencies(${target} shipped-content test-content)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
