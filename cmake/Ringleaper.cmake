# Helpers shared by the folders' CMakeLists.

# A static library of every .cpp and .h in the calling folder, linked PUBLIC with the given
# libraries. A folder with no sources yet defines no target, so a half-built tree configures.
function(ringleaper_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # The Windows side of a system-dependent piece is added by ringleaper_windows_sources.
  list(FILTER sources EXCLUDE REGEX "Win32\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Folders are added bottom to top, so a dependency that is not a target yet has no
  # sources yet either.
  set(libs)
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${libs})
  elseif(headers)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${libs})
  endif()
endfunction()

# One GoogleTest executable of every .cpp in the calling folder, registered with CTest.
#   ringleaper_folder_tests(<name> <libs...> [POSIX_ONLY <files...>])
function(ringleaper_folder_tests name)
  # The fuzz preset turns tests off; GoogleTest is not even looked for then.
  if(NOT RINGLEAPER_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "POSIX_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # *Win32Test.cpp: tests of the Windows side only; POSIX_ONLY: tests of what only a POSIX
  # system has (fork, symbolic links, modes, a directory removed under the process).
  if(WIN32)
    foreach(file ${arg_POSIX_ONLY})
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "Win32Test\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  set(libs)
  foreach(lib ${arg_UNPARSED_ARGUMENTS})
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock)
  # A cross build lists its tests when CTest runs (under the emulator), not while building.
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 ${discovery} PROPERTIES TIMEOUT 300)
endfunction()

# On Windows, swaps the POSIX sources of a system-dependent piece (files, fonts, text
# conversion) for the Win32 ones of the calling folder; elsewhere does nothing.
#   ringleaper_windows_sources(<target> REPLACE <posix .cpp...> WITH <win32 .cpp...> [LIBS <system libs...>])
function(ringleaper_windows_sources target)
  if(NOT WIN32 OR NOT TARGET ${target})
    return()
  endif()
  cmake_parse_arguments(arg "" "" "REPLACE;WITH;LIBS" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(file ${arg_REPLACE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${file})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
  target_sources(${target} PRIVATE ${arg_WITH})
  if(arg_LIBS)
    target_link_libraries(${target} PUBLIC ${arg_LIBS})
  endif()
endfunction()
