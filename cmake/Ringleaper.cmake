# Helpers shared by the folders' CMakeLists.

# A static library of every .cpp and .h in the calling folder, linked PUBLIC with the given
# libraries. A folder with no sources yet defines no target, so a half-built tree configures.
function(ringleaper_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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
function(ringleaper_folder_tests name)
  # The fuzz preset turns tests off; GoogleTest is not even looked for then.
  if(NOT RINGLEAPER_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(libs)
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
