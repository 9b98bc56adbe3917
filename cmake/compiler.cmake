# Language level, warnings, sanitizers and build speed, for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(TOPSY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Woverloaded-virtual -Wno-missing-field-initializers -Werror)
# A seed must replay the same on every processor, so products and sums are never fused.
add_compile_options(-ffp-contract=off)
# Asking typeid for the dynamic type behind a pointer is meant; Clang takes the dereference for a side effect.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-potentially-evaluated-expression>)

if(TOPSY_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    # Instrumented code makes the compiler see uninitialised reads inside the standard library.
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -Wno-maybe-uninitialized ${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
elseif(NOT CMAKE_BUILD_TYPE)
    # GCC 12 reports overlapping copies in plain std::string concatenation once it optimises.
    add_compile_options(-O2 -g1 $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let checkouts in different folders, and precompiled headers, share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
