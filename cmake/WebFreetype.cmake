# FreeType for the web build, from the very source package the system's own FreeType was
# built from (Debian's, its patches applied), compiled with emscripten into the build
# folder once, at configure time. The page's glyphs then come from the same rasteriser, of
# the same version, as the Linux build's, so the two draw the same pixels.
# Needs the archive's source entries (scripts/setup-debian --web). Defines Freetype::Freetype.

set(ft_root ${PROJECT_BINARY_DIR}/freetype)
set(ft_prefix ${ft_root}/install)
execute_process(COMMAND dpkg-query -W -f=\${source:Version} libfreetype6
  OUTPUT_VARIABLE ft_version RESULT_VARIABLE ft_result)
if(NOT ft_result EQUAL 0 OR ft_version STREQUAL "")
  message(FATAL_ERROR "The web build takes FreeType's source of the system's libfreetype6, which is not installed")
endif()
set(ft_stamp ${ft_prefix}/built-from-${ft_version}-dda-truetype)

if(NOT EXISTS ${ft_stamp})
  file(REMOVE_RECURSE ${ft_root})
  file(MAKE_DIRECTORY ${ft_root}/package)
  message(STATUS "FreeType ${ft_version}: fetching Debian's source package")
  execute_process(COMMAND apt-get source --download-only freetype=${ft_version}
    WORKING_DIRECTORY ${ft_root}/package RESULT_VARIABLE ft_result OUTPUT_QUIET)
  if(NOT ft_result EQUAL 0)
    message(FATAL_ERROR "apt-get source freetype=${ft_version} failed: are the deb-src entries there "
      "(scripts/setup-debian --web)?")
  endif()
  file(GLOB ft_dsc ${ft_root}/package/freetype_*.dsc)
  execute_process(COMMAND dpkg-source --no-check -x ${ft_dsc} ${ft_root}/source
    RESULT_VARIABLE ft_result OUTPUT_QUIET)
  if(NOT ft_result EQUAL 0)
    message(FATAL_ERROR "dpkg-source could not unpack ${ft_dsc}")
  endif()
  # The smooth rasteriser flattens curves one of two ways, chosen by the processor: the
  # stepping one on x86-64 (and ARM64), splitting in halves elsewhere. The two differ in the
  # last bit of a pixel's coverage, so the page takes the way the Linux build's processor
  # takes; the stepping has a plain C form besides the SSE2 one.
  set(ft_grays ${ft_root}/source/src/smooth/ftgrays.c)
  file(READ ${ft_grays} grays)
  string(REPLACE "defined( __aarch64__ ) ||" "defined( __aarch64__ ) || defined( __EMSCRIPTEN__ ) ||"
    patched "${grays}")
  if(patched STREQUAL grays)
    message(FATAL_ERROR "FreeType ${ft_version}: the curve flattening choice in ${ft_grays} is not where it was")
  endif()
  file(WRITE ${ft_grays} "${patched}")
  # The game's faces are TrueType outlines, drawn smooth and hinted by their own instructions
  # or, where a face has none, by the autofitter: the module registers those drivers only, and
  # the linker leaves the others out (half the module's code, which the page fetches and
  # compiles before the game can start). A face of another kind fails to open, as it would
  # in a FreeType built without that driver.
  file(WRITE ${ft_root}/source/include/freetype/config/ftmodule.h
    "FT_USE_MODULE( FT_Module_Class, autofit_module_class )\n"
    "FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\n"
    "FT_USE_MODULE( FT_Module_Class, psnames_module_class )\n"
    "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n"
    "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n")
  message(STATUS "FreeType ${ft_version}: building for the web")
  # Outlines only: the game's faces are TrueType files, read whole from memory.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${ft_root}/source -B ${ft_root}/build -G Ninja
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_C_FLAGS=-pthread
      -DCMAKE_INSTALL_PREFIX=${ft_prefix}
      -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    RESULT_VARIABLE ft_result OUTPUT_QUIET)
  if(ft_result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${ft_root}/build --target install -j 8
      RESULT_VARIABLE ft_result OUTPUT_QUIET)
  endif()
  if(NOT ft_result EQUAL 0)
    message(FATAL_ERROR "FreeType ${ft_version} did not build for the web (${ft_root}/build)")
  endif()
  file(TOUCH ${ft_stamp})
endif()

add_library(Freetype::Freetype STATIC IMPORTED GLOBAL)
set_target_properties(Freetype::Freetype PROPERTIES
  IMPORTED_LOCATION ${ft_prefix}/lib/libfreetype.a
  INTERFACE_INCLUDE_DIRECTORIES ${ft_prefix}/include/freetype2)
