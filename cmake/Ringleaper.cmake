# Helpers shared by the folders' CMakeLists: every target names its sources, the headers it
# offers, and the targets whose headers it includes.
#
#   ringleaper_library(<name> STATIC|OBJECT|INTERFACE
#                      [SOURCES <file>...] [HEADERS <file>...] [PRIVATE_HEADERS <file>...]
#                      [DEPENDS <target>...])
#   ringleaper_executable(<name> [SOURCES ...] [HEADERS ...] [DEPENDS ...]
#                         [PRIVATE_HEADERS_OF <target>...])
#   ringleaper_test(<name> [SOURCES ...] [HEADERS ...] [DEPENDS ...]
#                   [PRIVATE_HEADERS_OF <target>...])                  GoogleTest + CTest
#
# Files are named relative to the calling folder. Headers are included by their path from
# the repository root ("board/PieceBoard.h"), but the root itself is on no include path:
# each target gets an include folder of its own in the build tree holding one forwarding
# header per header it lists. A file therefore reaches a header only when its target lists
# that header or depends (directly or through a PUBLIC dependency) on the target that does;
# an include its target does not depend on is a compile error, and a header left out of
# HEADERS is not there for anyone.
#
# PRIVATE_HEADERS are the library's own business: its sources see them, its dependants do
# not. A test (or a benchmark) of the library's insides names the library in
# PRIVATE_HEADERS_OF to see them too.
#
# Every name in DEPENDS must already be a target: the folders are added bottom to top, so a
# misspelt or out-of-order dependency stops the configure instead of being dropped.

set(RINGLEAPER_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
set(RINGLEAPER_PRIVATE_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include-private)

function(_ringleaper_check_depends name)
  foreach(dep ${ARGN})
    # "$<LINK_LIBRARY:feature,target>" links a target in a special way; the target must exist.
    if(dep MATCHES "^\\$<LINK_LIBRARY:[^,]+,(.+)>$")
      set(dep ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${dep})
      message(FATAL_ERROR
        "${name} (${CMAKE_CURRENT_LIST_FILE}) depends on '${dep}', which is no target (yet). "
        "Check the spelling, and that its folder is added before this one.")
    endif()
  endforeach()
endfunction()

# Writes <include root>/<name>/<folder>/<header> for each header, each forwarding to the
# source file, and removes forwarding headers the list no longer names.
function(_ringleaper_expose_headers name scope include_root)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${include_root}/${name})
  set(written)
  foreach(header ${ARGN})
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${name} lists the header ${header}, which is not in ${folder}")
    endif()
    set(forward ${root}/${folder}/${header})
    # file(CONFIGURE) leaves an unchanged file alone, so a re-configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${forward}
      CONTENT "#pragma once\n// ${name} offers this header (cmake/Ringleaper.cmake).\n#include \"${source}\"\n")
    list(APPEND written ${forward})
  endforeach()
  file(GLOB_RECURSE existing ${root}/*)
  foreach(file ${existing})
    if(NOT file IN_LIST written)
      file(REMOVE ${file})
    endif()
  endforeach()
  # The target's own sources see their folder's headers through the same folder.
  if(NOT ARGN)
    file(MAKE_DIRECTORY ${root})
  endif()
  target_include_directories(${name} ${scope} ${root})
endfunction()

function(ringleaper_library name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;PRIVATE_HEADERS;DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ringleaper_library(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  _ringleaper_check_depends(${name} ${arg_DEPENDS})
  if(kind STREQUAL "INTERFACE")
    if(arg_SOURCES)
      message(FATAL_ERROR "ringleaper_library(${name}): an INTERFACE library has no sources")
    endif()
    if(arg_PRIVATE_HEADERS)
      message(FATAL_ERROR "ringleaper_library(${name}): an INTERFACE library has no private headers")
    endif()
    add_library(${name} INTERFACE ${arg_HEADERS})
    set(scope INTERFACE)
  elseif(kind STREQUAL "STATIC" OR kind STREQUAL "OBJECT")
    if(NOT arg_SOURCES)
      message(FATAL_ERROR "ringleaper_library(${name}): a ${kind} library needs SOURCES")
    endif()
    add_library(${name} ${kind} ${arg_SOURCES} ${arg_HEADERS} ${arg_PRIVATE_HEADERS})
    set(scope PUBLIC)
  else()
    message(FATAL_ERROR "ringleaper_library(${name}): kind must be STATIC, OBJECT or INTERFACE, not ${kind}")
  endif()
  target_link_libraries(${name} ${scope} ${arg_DEPENDS})
  _ringleaper_expose_headers(${name} ${scope} ${RINGLEAPER_INCLUDE_ROOT} ${arg_HEADERS})
  if(NOT kind STREQUAL "INTERFACE")
    _ringleaper_expose_headers(${name} PRIVATE ${RINGLEAPER_PRIVATE_INCLUDE_ROOT} ${arg_PRIVATE_HEADERS})
  endif()
endfunction()

# Lets <name> include the private headers of each of the given libraries.
function(_ringleaper_see_private_headers name)
  foreach(library ${ARGN})
    if(NOT TARGET ${library})
      message(FATAL_ERROR "${name} asks for the private headers of '${library}', which is no target (yet)")
    endif()
    target_include_directories(${name} PRIVATE ${RINGLEAPER_PRIVATE_INCLUDE_ROOT}/${library})
  endforeach()
endfunction()

function(ringleaper_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;DEPENDS;PRIVATE_HEADERS_OF")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ringleaper_executable(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  _ringleaper_check_depends(${name} ${arg_DEPENDS})
  add_executable(${name} ${arg_SOURCES} ${arg_HEADERS})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
  _ringleaper_expose_headers(${name} PRIVATE ${RINGLEAPER_INCLUDE_ROOT} ${arg_HEADERS})
  _ringleaper_see_private_headers(${name} ${arg_PRIVATE_HEADERS_OF})
endfunction()

function(ringleaper_test name)
  # The fuzz preset turns tests off; GoogleTest is not even looked for then.
  if(NOT RINGLEAPER_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;DEPENDS;PRIVATE_HEADERS_OF")
  # Where there is one, a main that gives the test process a home of its own
  # (tests/support/TestMain.cpp).
  if(TARGET test_support_main)
    set(main test_support_main)
  else()
    set(main GTest::gtest_main)
  endif()
  ringleaper_executable(${name} SOURCES ${arg_SOURCES} HEADERS ${arg_HEADERS}
    DEPENDS ${arg_DEPENDS} GTest::gtest ${main} GTest::gmock PRIVATE_HEADERS_OF ${arg_PRIVATE_HEADERS_OF})
  # A cross build lists its tests when CTest runs (under the emulator), not while building.
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  if(EMSCRIPTEN)
    ringleaper_web_test_filter(${name} filter)
    if(filter)
      list(APPEND discovery TEST_FILTER "${filter}")
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${discovery} PROPERTIES TIMEOUT 300)
endfunction()

# The system's SDL2 as a target, into <var>: its CMake package where it ships one, else
# pkg-config. The game's backend and the measuring tool's floor program both take it from
# here, so the floor always links the very SDL2 the game links.
function(ringleaper_find_sdl2 var)
  find_package(SDL2 CONFIG QUIET)
  if(TARGET SDL2::SDL2)
    set(${var} SDL2::SDL2 PARENT_SCOPE)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(RINGLEAPER_SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
    set(${var} PkgConfig::RINGLEAPER_SDL2 PARENT_SCOPE)
  endif()
endfunction()
