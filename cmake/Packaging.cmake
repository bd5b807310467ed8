# Installing and packaging: `cmake --install` lays out bin/ and share/ under the prefix,
# `scripts/package` turns the same rules into the Debian packages korvalis (component
# game) and korvalis-server (component server).
include(GNUInstallDirs)

set(KORVALIS_APP_ID io.korvalis.Korvalis)
set(KORVALIS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# The picture the store listing shows: a busy Earth level, the bot playing with every weapon.
set(KORVALIS_SCREENSHOT_RUN --headless --scene 20 --seconds 121 --autoplay --set user=1)
set(KORVALIS_SCREENSHOT_AT 120)

# The icons and the screenshot are drawn by the game itself from its vector art, at build
# time: no picture file is kept in the tree. The sanitizer build's binary can draw them too.
set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
set(run_game ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
  $<TARGET_FILE:korvalis>)
set(desktop_outputs)
foreach(size ${KORVALIS_ICON_SIZES})
  set(icon ${desktop_dir}/icons/hicolor/${size}x${size}/apps/korvalis.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/hicolor/${size}x${size}/apps
    COMMAND ${run_game} --render-icon ${size} ${icon}
    DEPENDS korvalis VERBATIM COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND desktop_outputs ${icon})
endforeach()
set(screenshot ${desktop_dir}/screenshots/level.png)
add_custom_command(OUTPUT ${screenshot}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${desktop_dir}/screenshot-player
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/screenshots
  COMMAND ${run_game} ${KORVALIS_SCREENSHOT_RUN} --data-dir ${desktop_dir}/screenshot-player
    --screenshot ${screenshot}@${KORVALIS_SCREENSHOT_AT}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${desktop_dir}/screenshot-player
  DEPENDS korvalis VERBATIM COMMENT "Taking the store listing's screenshot")
list(APPEND desktop_outputs ${screenshot})
configure_file(packaging/${KORVALIS_APP_ID}.metainfo.xml.in ${desktop_dir}/${KORVALIS_APP_ID}.metainfo.xml @ONLY)
add_custom_target(korvalis_desktop_files ALL DEPENDS ${desktop_outputs})

# What the desktop reads is checked with the desktop's own validators, where they are installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE AND APPSTREAMCLI)
  add_test(NAME desktop_files COMMAND sh -c "\"$0\" \"$1\" && \"$2\" validate --no-net \"$3\""
    ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/korvalis.desktop
    ${APPSTREAMCLI} ${desktop_dir}/${KORVALIS_APP_ID}.metainfo.xml)
endif()

# The game.
install(TARGETS korvalis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalis COMPONENT game FILES_MATCHING PATTERN "*.json")
install(FILES ${screenshot} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalis/screenshots COMPONENT game)
install(FILES packaging/korvalis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(DIRECTORY ${desktop_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${desktop_dir}/${KORVALIS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)

# The backend service: its binary, a systemd unit, a configuration file under /etc (the
# Debian package's prefix is /usr, whose configuration folder is /etc).
if(TARGET korvalis-server)
  install(TARGETS korvalis-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  configure_file(packaging/korvalis-server.service.in ${CMAKE_BINARY_DIR}/packaging/korvalis-server.service @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/korvalis-server.service DESTINATION lib/systemd/system
    COMPONENT server)
  install(FILES packaging/server.conf DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/korvalis COMPONENT server)
  # The TLS front's site file, for the administrator to copy into nginx's sites.
  install(FILES packaging/nginx/korvalis.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvalis-server/examples/nginx
    COMPONENT server)
endif()

# Debian packages, one per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvalis")
set(CPACK_PACKAGE_CONTACT "Korvalis developers <dev@korvalis.io>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvalis)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvalis.io")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME korvalis)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# Text is drawn in DejaVu Sans, read from the system's fonts at run time.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
# A package's description: its first line is the summary.
set(CPACK_DEBIAN_GAME_DESCRIPTION "One-finger arcade defence of a planet, in a portrait window
Tap the asteroids, debris and drones that come at your planet and fight six
bosses with the HexaCannon, a missile satellite, black holes and shields:
ninety levels in six worlds, a shop, factories, achievements and a leaderboard.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME korvalis-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_DESCRIPTION "Backend service of the Korvalis game
Accounts, the cloud record, the leaderboard and password-recovery mail for
Korvalis players, as a systemd service on SQLite (PostgreSQL by a setting).")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/packaging/server/postinst ${CMAKE_SOURCE_DIR}/packaging/server/prerm
  ${CMAKE_SOURCE_DIR}/packaging/server/postrm ${CMAKE_SOURCE_DIR}/packaging/server/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
