# Libraries of the browser build: zlib and pugixml built from Debian's sources by
# scripts/build-web-deps into build/web-deps/prefix, stb's headers from libstb-dev. The page runs
# on one thread (no pthreads, so no cross-origin isolation headers are needed): Threads::Threads
# stands for nothing here.

set(SLOTS_WEB_DEPS_PREFIX ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
    "Prefix of the libraries scripts/build-web-deps built")
if(NOT EXISTS ${SLOTS_WEB_DEPS_PREFIX}/.complete)
  message(FATAL_ERROR "No web libraries in ${SLOTS_WEB_DEPS_PREFIX}: run scripts/build-web-deps first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SLOTS_WEB_DEPS_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${SLOTS_WEB_DEPS_PREFIX})

find_package(pugixml REQUIRED CONFIG)
find_package(ZLIB REQUIRED)

add_library(Threads::Threads INTERFACE IMPORTED)

# stb is header-only: only its own folder goes on the include path, never the host's /usr/include.
find_path(SLOTS_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
add_library(slots_stb INTERFACE)
target_include_directories(slots_stb SYSTEM INTERFACE ${SLOTS_STB_DIR})
target_link_libraries(slots_stb INTERFACE ${SLOTS_WEB_DEPS_PREFIX}/lib/libstb.a)
