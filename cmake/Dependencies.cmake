# Third-party libraries, all from Debian packages (scripts/install-deps installs them).

if(SLOTS_WEB)
  include(WebDependencies)
  return()
endif()

find_package(Threads REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(PkgConfig REQUIRED)

# cpp-httplib is header-only; Debian ships a CMake package for it.
find_package(httplib QUIET)
