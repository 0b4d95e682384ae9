# Compiler launcher, linker and warnings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(EMSCRIPTEN)
  # emscripten links with its own wasm-ld.
elseif(MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
elseif(MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=mold)
endif()

option(SLOTS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SLOTS_LOG "Write log lines to standard error (off in release builds)" ON)
option(SLOTS_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# The project's own warnings; third-party headers come in as system includes.
set(SLOTS_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(SLOTS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SLOTS_LOG)
  add_compile_definitions(SLOTS_LOG_ENABLED=1)
endif()

# Applies the project's warnings to a target of ours.
function(slots_target_defaults target)
  target_compile_options(${target} PRIVATE ${SLOTS_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
endfunction()

# In the fuzz configuration every library is instrumented for coverage; the fuzz programs
# themselves add the libFuzzer driver.
if(SLOTS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
