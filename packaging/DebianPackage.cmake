# The Debian package: `cpack -G DEB` in the build folder gives ringleaper_<version>-1_<arch>.deb
# for /usr (the game in /usr/games), whatever prefix the build was configured with. Build it
# with the "deb" presets, which compile with Debian's hardening flags (DpkgBuildFlags.cmake):
#   cmake --workflow --preset deb
set(CPACK_PACKAGE_NAME ringleaper)
set(CPACK_PACKAGE_VENDOR "The Ringleaper authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "peg solitaire on a 5 x 5 board of coins")
set(CPACK_PACKAGE_DESCRIPTION
"Ringleaper is a small game of peg solitaire with a Japanese user interface.
A piece jumps an orthogonally neighbouring piece into the empty cell beyond it,
and the piece jumped over is taken off the board; a jump is made by
double-clicking a piece in the part of its cell that points the way to go.
One piece left clears the stage and opens the next of the five stages. The
progress is kept per user.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(RINGLEAPER_MAINTAINER "Ringleaper developers <maintainers@ringleaper.invalid>" CACHE STRING
  "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RINGLEAPER_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RINGLEAPER_HOMEPAGE}")
# The libraries come from what the game links (dpkg-shlibdeps); the fonts are found at run
# time through fontconfig, so they are named here: the dialogs ask for a Japanese gothic face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# On a Wayland desktop SDL draws the window's frame through libdecor, which loads its look as
# a plugin at run time: without one the window has no caption and no close box.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
