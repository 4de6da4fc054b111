# The installed layout: the program in bin, its media (read only) in share/vantro/media where it
# looks for them relative to itself, and the desktop's entry, icons, AppStream data and manual.
include(GNUInstallDirs)

set(VANTRO_ICON_SIZES 48 128 256)

install(PROGRAMS $<TARGET_FILE:Vantro> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME vantro)
# Profiles a developer run left in the build tree and the generator's stamp are not media.
install(DIRECTORY ${VANTRO_MEDIA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantro/media
        PATTERN .stamp EXCLUDE PATTERN "profiles.xml*" EXCLUDE)

foreach(size IN LISTS VANTRO_ICON_SIZES)
  install(FILES ${VANTRO_MEDIA_DIR}/icons/vantro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantro.png)
endforeach()
install(FILES ${VANTRO_MEDIA_DIR}/icons/vantro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/dist/vantro.metainfo.xml ${CMAKE_BINARY_DIR}/dist/org.vantro.Vantro.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/vantro.6 ${CMAKE_BINARY_DIR}/dist/vantro.6 @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/dist/vantro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/org.vantro.Vantro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/vantro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# A Debian package of the same tree; its dependencies are read from the libraries the program
# links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME vantro)
set(CPACK_PACKAGE_VENDOR "Vantro")
set(CPACK_PACKAGE_CONTACT "Vantro developers <vantro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Card racing game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantro)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
