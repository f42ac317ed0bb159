# The launcher, the desktop entry and the install tree, as CTest tests of their own.
find_program(RINGLEAPER_BASH bash)
if(NOT RINGLEAPER_BASH)
  return()
endif()
add_test(NAME packaging.launcher
  COMMAND ${RINGLEAPER_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/tests/launcher.sh
          ${CMAKE_COMMAND} ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME packaging.desktop_entry
  COMMAND ${RINGLEAPER_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/tests/desktop-entry.sh
          ${CMAKE_COMMAND} ${CMAKE_CURRENT_SOURCE_DIR})
# Installs what the build made, so it needs the game built: only where there is one.
if(TARGET ringleaper)
  add_test(NAME packaging.install_tree
    COMMAND ${RINGLEAPER_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/tests/install-tree.sh
            ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
endif()
set_tests_properties(packaging.launcher packaging.desktop_entry PROPERTIES TIMEOUT 60)
