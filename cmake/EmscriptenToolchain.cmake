# The web build: the system's emscripten, with a configuration of the build's own
# (emscripten.config.in) that lets it compile its C and C++ libraries into the build folder.
# Every compile and link runs with that configuration, also when ninja is run by hand.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE em_root OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE em_result)
if(NOT em_result EQUAL 0 OR NOT EXISTS "${em_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten is not installed (scripts/setup-debian --web)")
endif()

# try_compile runs this file again in folders of its own: they share the first folder's cache.
if(NOT DEFINED ENV{RINGLEAPER_EM_CONFIG})
  set(system_config "${em_root}/.emscripten")
  set(cache_dir "${CMAKE_BINARY_DIR}/emscripten-cache")
  get_filename_component(share_dir "${em_root}" DIRECTORY)
  set(node_modules "${share_dir}/nodejs")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/emscripten.config.in ${CMAKE_BINARY_DIR}/emscripten.config @ONLY)
  set(ENV{RINGLEAPER_EM_CONFIG} "${CMAKE_BINARY_DIR}/emscripten.config")
endif()
set(ENV{EM_CONFIG} "$ENV{RINGLEAPER_EM_CONFIG}")
set(EMSCRIPTEN_ROOT_PATH "${em_root}")
include("${em_root}/cmake/Modules/Platform/Emscripten.cmake")
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env "EM_CONFIG=$ENV{RINGLEAPER_EM_CONFIG}")
  set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "EM_CONFIG=$ENV{RINGLEAPER_EM_CONFIG}")
endforeach()
