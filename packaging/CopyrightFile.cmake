# The package's copyright file in Debian's machine-readable format, made from LICENSE so the
# two cannot drift apart: its copyright line gives the Copyright field, and everything after
# that line is the licence text (continuation lines start with a space, blank ones are " .").
function(ringleaper_copyright_file licence output source_url)
  file(READ ${licence} text)
  string(REGEX MATCH "Copyright \\([cC]\\) ([^\n]+)" holder_line "${text}")
  if(NOT holder_line)
    message(FATAL_ERROR "${licence} has no \"Copyright (c) <year> <holder>\" line")
  endif()
  set(holder ${CMAKE_MATCH_1})
  string(FIND "${text}" "${holder_line}" at)
  string(LENGTH "${holder_line}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" ${at} -1 body)
  string(STRIP "${body}" body)
  string(REPLACE "\n\n" "\n.\n" body "${body}")
  string(REPLACE "\n" "\n " body "${body}")
  file(WRITE ${output}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Ringleaper
Source: ${source_url}

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${body}
")
endfunction()
