# The web build (the web preset, cmake/EmscriptenToolchain.cmake): every program runs main
# on a worker, so the modal loops and the waits for events stay as on the desktop while the
# page's own thread stays free for the browser. A worker ends a stage by throwing, so
# exceptions are on everywhere; a program ends its runtime when main returns.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions -sPROXY_TO_PTHREAD -sEXIT_RUNTIME=1
  # The tests make threads by the dozen; the game (web/CMakeLists.txt) takes a fixed heap.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
# Node runs the test programs; its own fetch gets in the way of loading a module from files.
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS_EXECUTABLE} --no-experimental-fetch)
include(${CMAKE_CURRENT_LIST_DIR}/WebFreetype.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/WebTests.cmake)
# The game links its app library whole (app/CMakeLists.txt); the wasm linker knows how,
# CMake does not know it does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
