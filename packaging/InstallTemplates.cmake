# Writes the launcher and the desktop entry, which must name the game and the launcher by the
# absolute paths they end up at. Those are known only at install time: `cmake --install
# --prefix` and CPack (which installs into /usr whatever the build was configured with) both
# choose the prefix then. Included by the install script, and run with -P by the tests.

# The value as one word of a POSIX shell command line.
function(ringleaper_shell_quote out value)
  string(REPLACE "'" "'\\''" value "${value}")
  set(${out} "'${value}'" PARENT_SCOPE)
endfunction()

# The value as the program of a desktop entry's Exec key: quoted by that format's rules when
# it holds a reserved character, then escaped as a string value (backslashes doubled, and a
# percent sign doubled so it is no field code).
function(ringleaper_desktop_exec_quote out value)
  if(value MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path holds a line break or tab: ${value}")
  endif()
  if(value MATCHES "[ \"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "%" "%%" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A plain string value of a desktop entry (TryExec).
function(ringleaper_desktop_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(ringleaper_write_launcher template output game)
  ringleaper_shell_quote(RINGLEAPER_GAME_QUOTED "${game}")
  configure_file("${template}" "${output}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
endfunction()

function(ringleaper_write_desktop template output launcher)
  ringleaper_desktop_exec_quote(RINGLEAPER_LAUNCHER_EXEC "${launcher}")
  ringleaper_desktop_string(RINGLEAPER_LAUNCHER_TRYEXEC "${launcher}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()

# An install directory as an absolute path under the prefix in force now.
function(ringleaper_full_install_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# Install-time entry: writes both files into a staging folder of their own for this
# destination (two installs to different places may run at once) and installs them from
# there, so DESTDIR, the install messages and the manifest work as for any other file.
macro(ringleaper_install_templates source_dir stage_root game_dir applications_dir)
  ringleaper_full_install_dir(_rl_game_dir "${game_dir}")
  ringleaper_full_install_dir(_rl_applications_dir "${applications_dir}")
  string(MD5 _rl_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(_rl_stage "${stage_root}/${_rl_key}")
  ringleaper_write_launcher("${source_dir}/ringleaper-launcher.in"
    "${_rl_stage}/ringleaper-launcher" "${_rl_game_dir}/ringleaper")
  ringleaper_write_desktop("${source_dir}/ringleaper.desktop.in"
    "${_rl_stage}/ringleaper.desktop" "${_rl_game_dir}/ringleaper-launcher")
  file(INSTALL DESTINATION "${_rl_game_dir}" TYPE PROGRAM FILES "${_rl_stage}/ringleaper-launcher")
  file(INSTALL DESTINATION "${_rl_applications_dir}" TYPE FILE FILES "${_rl_stage}/ringleaper.desktop")
  file(REMOVE_RECURSE "${_rl_stage}")
endmacro()

# Script mode, for the tests: -DLAUNCHER_OUT=... -DGAME=... and/or -DDESKTOP_OUT=... -DLAUNCHER=...
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(_rl_here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
  if(DEFINED LAUNCHER_OUT)
    ringleaper_write_launcher("${_rl_here}/ringleaper-launcher.in" "${LAUNCHER_OUT}" "${GAME}")
  endif()
  if(DEFINED DESKTOP_OUT)
    ringleaper_write_desktop("${_rl_here}/ringleaper.desktop.in" "${DESKTOP_OUT}" "${LAUNCHER}")
  endif()
endif()
