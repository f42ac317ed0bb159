# Writes the launcher, the desktop entry and the manual page, which must name the game and the
# launcher by the absolute paths they end up at. Those are known only at install time: `cmake --install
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

# The value as one word of a roff request line: hyphens and backslashes as roff wants them
# printed, in double quotes so blanks stay inside the word.
function(ringleaper_roff_word out value)
  if(value MATCHES "[\n\r]")
    message(FATAL_ERROR "A manual page cannot name a path with a line break: ${value}")
  endif()
  string(REPLACE "\\" "\\e" value "${value}")
  string(REPLACE "-" "\\-" value "${value}")
  string(REPLACE "\"" "\\(dq" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(ringleaper_write_manpage template output game)
  ringleaper_roff_word(RINGLEAPER_MAN_GAME "${game}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()

# Install-time entry: writes the launcher, the desktop entry and the manual page into a
# staging folder of their own for this destination (two installs to different places may run
# at once) and installs them from there, so DESTDIR, the install messages and the manifest
# work as for any other file. The launcher takes the name "ringleaper" in GAME_DIR; the game
# is GAME_LIB_DIR/ringleaper. A macro, so file(INSTALL) records into the caller's manifest.
macro(ringleaper_install_templates)
  cmake_parse_arguments(_rl "" "SOURCE_DIR;STAGE_ROOT;GAME_DIR;GAME_LIB_DIR;APPLICATIONS_DIR;APP_ID;MANPAGE;MAN_DIR;GZIP" "" ${ARGN})
  ringleaper_full_install_dir(_rl_game_dir "${_rl_GAME_DIR}")
  ringleaper_full_install_dir(_rl_game_lib_dir "${_rl_GAME_LIB_DIR}")
  ringleaper_full_install_dir(_rl_applications_dir "${_rl_APPLICATIONS_DIR}")
  ringleaper_full_install_dir(_rl_man_dir "${_rl_MAN_DIR}")
  string(MD5 _rl_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(_rl_stage "${_rl_STAGE_ROOT}/${_rl_key}")
  ringleaper_write_launcher("${_rl_SOURCE_DIR}/ringleaper-launcher.in"
    "${_rl_stage}/ringleaper" "${_rl_game_lib_dir}/ringleaper")
  ringleaper_write_desktop("${_rl_SOURCE_DIR}/ringleaper.desktop.in"
    "${_rl_stage}/${_rl_APP_ID}.desktop" "${_rl_game_dir}/ringleaper")
  ringleaper_write_manpage("${_rl_MANPAGE}" "${_rl_stage}/ringleaper.6" "${_rl_game_lib_dir}/ringleaper")
  set(_rl_page "${_rl_stage}/ringleaper.6")
  if(_rl_GZIP)
    # -n: no name or time stamp inside, so the same page gives the same bytes.
    execute_process(COMMAND "${_rl_GZIP}" -9 -n "${_rl_page}" RESULT_VARIABLE _rl_rc)
    if(NOT _rl_rc EQUAL 0)
      message(FATAL_ERROR "gzip could not compress the manual page")
    endif()
    set(_rl_page "${_rl_page}.gz")
  endif()
  file(INSTALL DESTINATION "${_rl_game_dir}" TYPE PROGRAM FILES "${_rl_stage}/ringleaper")
  file(INSTALL DESTINATION "${_rl_applications_dir}" TYPE FILE FILES "${_rl_stage}/${_rl_APP_ID}.desktop")
  file(INSTALL DESTINATION "${_rl_man_dir}" TYPE FILE FILES "${_rl_page}")
  file(REMOVE_RECURSE "${_rl_stage}")
endmacro()

# Install-time entry: packaging strips as dh_strip does, which also drops the compiler's
# .comment section (a "GCC: (Debian ...)" string per object) that plain strip leaves.
macro(ringleaper_drop_comment_section objcopy game_lib_dir)
  if(CMAKE_INSTALL_DO_STRIP)
    ringleaper_full_install_dir(_rl_game_lib_dir "${game_lib_dir}")
    execute_process(COMMAND "${objcopy}" --remove-section=.comment "$ENV{DESTDIR}${_rl_game_lib_dir}/ringleaper"
      RESULT_VARIABLE _rl_rc)
    if(NOT _rl_rc EQUAL 0)
      message(FATAL_ERROR "objcopy could not drop .comment from ${_rl_game_lib_dir}/ringleaper")
    endif()
  endif()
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
