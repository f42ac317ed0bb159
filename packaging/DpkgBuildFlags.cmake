# Compiles the build with Debian's flags, as a Debian package build does: optimisation and
# debug info, and the hardening (fortified functions, stack protector, read-only relocations,
# immediate binding). Included right after project() by the "deb" preset, through
# CMAKE_PROJECT_Ringleaper_INCLUDE; a build type of "None" adds nothing of its own on top.
# DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND in the environment still apply, as in
# dpkg-buildpackage.
find_program(RINGLEAPER_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(ringleaper_dpkg_buildflag out flag)
  # hardening=+all first, so options the builder gives after it still win.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${RINGLEAPER_DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

ringleaper_dpkg_buildflag(ringleaper_cppflags CPPFLAGS)
ringleaper_dpkg_buildflag(ringleaper_cflags CFLAGS)
ringleaper_dpkg_buildflag(ringleaper_cxxflags CXXFLAGS)
ringleaper_dpkg_buildflag(ringleaper_ldflags LDFLAGS)
# CMake has no CPPFLAGS of its own; debhelper puts them in front of the compiler flags too.
string(APPEND CMAKE_C_FLAGS " ${ringleaper_cppflags} ${ringleaper_cflags}")
string(APPEND CMAKE_CXX_FLAGS " ${ringleaper_cppflags} ${ringleaper_cxxflags}")
foreach(kind EXE SHARED MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${ringleaper_ldflags}")
endforeach()
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
