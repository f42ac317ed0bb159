# The menu icon in the three sizes a desktop asks for most. The artwork ships them as PNGs
# under app/res/icons/; a size that is missing there is made at build time from the
# application icon (app/res/*.ico) with ImageMagick. Sets ringleaper_icon_<size>.
set(ringleaper_icon_dir ${PROJECT_SOURCE_DIR}/app/res/icons)
file(GLOB ringleaper_icon_ico ${PROJECT_SOURCE_DIR}/app/res/*.ico)
if(ringleaper_icon_ico)
  list(SORT ringleaper_icon_ico)
  list(GET ringleaper_icon_ico 0 ringleaper_icon_ico)
endif()

set(ringleaper_icon_made)
foreach(size 16 32 48)
  set(ringleaper_icon_${size} ${ringleaper_icon_dir}/ringleaper-${size}.png)
  if(EXISTS ${ringleaper_icon_${size}})
    continue()
  endif()
  if(NOT ringleaper_icon_ico)
    # The artwork is still being drawn; the rest of the tree builds meanwhile, and the
    # package test fails on the missing icon.
    message(WARNING "No app/res/icons/ringleaper-${size}.png and no app/res/*.ico: no ${size} pixel icon is installed")
    set(ringleaper_icon_${size})
    continue()
  endif()
  find_program(RINGLEAPER_IMAGEMAGICK NAMES convert magick)
  if(NOT RINGLEAPER_IMAGEMAGICK)
    message(WARNING "ImageMagick (convert) is needed to make the ${size} pixel icon from ${ringleaper_icon_ico}; none is installed")
    set(ringleaper_icon_${size})
    continue()
  endif()
  set(ringleaper_icon_${size} ${CMAKE_CURRENT_BINARY_DIR}/icons/ringleaper-${size}.png)
  add_custom_command(
    OUTPUT ${ringleaper_icon_${size}}
    COMMAND ${CMAKE_COMMAND} -DCONVERT=${RINGLEAPER_IMAGEMAGICK} -DICO=${ringleaper_icon_ico}
            -DSIZE=${size} -DOUT=${ringleaper_icon_${size}} -P ${CMAKE_CURRENT_SOURCE_DIR}/IcoToPng.cmake
    DEPENDS ${ringleaper_icon_ico} ${CMAKE_CURRENT_SOURCE_DIR}/IcoToPng.cmake
    VERBATIM)
  list(APPEND ringleaper_icon_made ${ringleaper_icon_${size}})
endforeach()
if(ringleaper_icon_made)
  add_custom_target(ringleaper_icons ALL DEPENDS ${ringleaper_icon_made})
endif()
