# Header-only libraries from Debian's packages, as targets every build can
# link: pelmor::nlohmann_json (the command line's JSON), pelmor::boost, and
# the number text's conversions, pelmor::fast_float (reading) and pelmor::fmt
# (writing, in its header-only mode so that no build needs fmt's library).
#
# A native build finds them as usual. A cross build (Windows, WebAssembly) takes the
# same headers from the build machine: only the libraries' own folders are
# put on its include path, through links in the build tree, never
# /usr/include itself, whose C library headers would shadow mingw-w64's.
if(CMAKE_CROSSCOMPILING)
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  foreach(folder nlohmann boost fast_float fmt)
    if(EXISTS /usr/include/${folder})
      file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(pelmor_host_headers INTERFACE)
  target_include_directories(pelmor_host_headers SYSTEM INTERFACE ${host_headers})
  add_library(pelmor::nlohmann_json ALIAS pelmor_host_headers)
  add_library(pelmor::boost ALIAS pelmor_host_headers)
  add_library(pelmor::fast_float ALIAS pelmor_host_headers)
  add_library(pelmor_fmt_header_only INTERFACE)
  target_link_libraries(pelmor_fmt_header_only INTERFACE pelmor_host_headers)
  target_compile_definitions(pelmor_fmt_header_only INTERFACE FMT_HEADER_ONLY=1)
  add_library(pelmor::fmt ALIAS pelmor_fmt_header_only)
  return()
endif()

find_package(nlohmann_json 3 REQUIRED)
add_library(pelmor::nlohmann_json ALIAS nlohmann_json::nlohmann_json)
find_package(Boost 1.74 REQUIRED)
add_library(pelmor::boost ALIAS Boost::headers)
find_package(FastFloat 3 REQUIRED)
add_library(pelmor::fast_float ALIAS FastFloat::fast_float)
find_package(fmt 9 REQUIRED)
add_library(pelmor::fmt ALIAS fmt::fmt-header-only)
