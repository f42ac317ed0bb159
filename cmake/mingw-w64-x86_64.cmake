# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, so
# std::thread and std::mutex work as on Linux):
#   cmake --preset windows
# Programs the build runs for its tests (the unit tests, the game under test) run under
# Wine when it is there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RINGLEAPER_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${RINGLEAPER_MINGW_TRIPLET}-gcc-posix ${RINGLEAPER_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${RINGLEAPER_MINGW_TRIPLET}-g++-posix ${RINGLEAPER_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${RINGLEAPER_MINGW_TRIPLET}-windres REQUIRED)

# Libraries and headers come from the MinGW sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${RINGLEAPER_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(RINGLEAPER_WINE NAMES wine wine64)
if(RINGLEAPER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RINGLEAPER_WINE})
endif()
