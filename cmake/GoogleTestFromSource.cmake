# GoogleTest for a cross build: the libraries Debian installs are for the host, so the
# test framework is compiled with the target's compiler from the source Debian ships with
# the googletest package. Nothing is downloaded and nothing of it enters the repository.
set(RINGLEAPER_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree to build for the target")
if(NOT EXISTS ${RINGLEAPER_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source at ${RINGLEAPER_GTEST_SOURCE} (install Debian's googletest package)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
# Its own warnings are not ours to fix.
add_subdirectory(${RINGLEAPER_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(lib gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
