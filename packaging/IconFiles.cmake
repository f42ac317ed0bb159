# The menu icon in every size of the hicolor theme and as SVG, all drawn by tools/art and
# committed under app/res/icons/ (a test checks they are what the tool makes).
set(ringleaper_icon_dir ${PROJECT_SOURCE_DIR}/app/res/icons)
set(ringleaper_icon_sizes 16 22 24 32 48 64 128 256)
foreach(size ${ringleaper_icon_sizes})
  install(FILES ${ringleaper_icon_dir}/ringleaper-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME ringleaper.png)
endforeach()
install(FILES ${ringleaper_icon_dir}/ringleaper.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
