# Header-only libraries from Debian's packages, as targets every build can
# link: pelmor::nlohmann_json (the command line's JSON) and pelmor::boost.
#
# A native build finds them as usual. A cross build for Windows takes the
# same headers from the build machine: only the libraries' own folders are
# put on its include path, through links in the build tree, never
# /usr/include itself, whose C library headers would shadow mingw-w64's.
if(CMAKE_CROSSCOMPILING)
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  foreach(folder nlohmann boost)
    if(EXISTS /usr/include/${folder})
      file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(pelmor_host_headers INTERFACE)
  target_include_directories(pelmor_host_headers SYSTEM INTERFACE ${host_headers})
  add_library(pelmor::nlohmann_json ALIAS pelmor_host_headers)
  add_library(pelmor::boost ALIAS pelmor_host_headers)
  return()
endif()

find_package(nlohmann_json 3 REQUIRED)
add_library(pelmor::nlohmann_json ALIAS nlohmann_json::nlohmann_json)
find_package(Boost 1.74 QUIET)
if(Boost_FOUND)
  add_library(pelmor::boost ALIAS Boost::headers)
endif()
