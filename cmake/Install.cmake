# `cmake --install` gives a working game: the binary, its assets, a desktop
# entry and an icon. The game finds its assets beside the binary's share folder.
include(GNUInstallDirs)
if(TARGET kerbside)
  install(TARGETS kerbside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kerbside/assets)
install(FILES ${CMAKE_SOURCE_DIR}/tools/desktop/kerbside.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kerbside.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
