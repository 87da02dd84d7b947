# Installation and the Debian package.
#   <prefix>/lib/tarnivelo/tarnivelo and data.dat side by side (the game finds
#   data.dat beside its own executable), <prefix>/bin/tarnivelo the launcher
#   that runs it in the player's data folder, the desktop entry, the icon at
#   the usual sizes (drawn from the king picture in data.dat), the AppStream
#   metainfo that software centres list the game by, the man page.
set(TARNIVELO_PKG_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TARNIVELO_GAME_DIR lib/tarnivelo)
set(TARNIVELO_ICON_SIZES 16 32 48 64 128 256)
# `make deb` and `make install` build first; cpack and the package test then
# package what is built without rebuilding the tree under the running tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

find_package(PNG REQUIRED)
add_executable(make_icons ${TARNIVELO_PKG_DIR}/make_icons.cpp)
target_link_libraries(make_icons PRIVATE PkgConfig::ALLEG PNG::PNG)

set(TARNIVELO_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TARNIVELO_ICONS "")
foreach(size ${TARNIVELO_ICON_SIZES})
  list(APPEND TARNIVELO_ICONS ${TARNIVELO_ICON_DIR}/${size}x${size}/tarnivelo.png)
endforeach()
add_custom_command(
  OUTPUT ${TARNIVELO_ICONS}
  COMMAND make_icons ${CMAKE_BINARY_DIR}/data.dat ${TARNIVELO_ICON_DIR} ${TARNIVELO_ICON_SIZES}
  DEPENDS make_icons ${CMAKE_BINARY_DIR}/data.dat
  COMMENT "Drawing the icons from the king picture"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${TARNIVELO_ICONS})
add_dependencies(icons datafile)

# Man pages are installed compressed, as Debian does.
set(TARNIVELO_MAN ${CMAKE_BINARY_DIR}/tarnivelo.6.gz)
add_custom_command(
  OUTPUT ${TARNIVELO_MAN}
  COMMAND gzip -9 -n -c ${TARNIVELO_PKG_DIR}/tarnivelo.6 > ${TARNIVELO_MAN}
  DEPENDS ${TARNIVELO_PKG_DIR}/tarnivelo.6
  COMMENT "Compressing the man page")
add_custom_target(manpage ALL DEPENDS ${TARNIVELO_MAN})

install(TARGETS tarnivelo RUNTIME DESTINATION ${TARNIVELO_GAME_DIR})
install(FILES ${CMAKE_BINARY_DIR}/data.dat DESTINATION ${TARNIVELO_GAME_DIR})
install(PROGRAMS ${TARNIVELO_PKG_DIR}/tarnivelo.sh DESTINATION bin RENAME tarnivelo)
install(FILES ${TARNIVELO_PKG_DIR}/tarnivelo.desktop DESTINATION share/applications)
install(FILES ${TARNIVELO_PKG_DIR}/org.example.tarnivelo.metainfo.xml DESTINATION share/metainfo)
foreach(size ${TARNIVELO_ICON_SIZES})
  install(FILES ${TARNIVELO_ICON_DIR}/${size}x${size}/tarnivelo.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TARNIVELO_MAN} DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/tarnivelo RENAME copyright)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/tarnivelo)

# `make deb` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnivelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnivelo developers")
set(CPACK_PACKAGE_CONTACT "Tarnivelo developers <tarnivelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FreeCell solitaire game")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarnivelo deals the numbered FreeCell games 1 to 32000 and lets one player
move cards with the mouse and the keyboard between eight columns, four free
cells and four home cells. Ordered runs move in one click, cards go home by
themselves when the rule allows, and wins, losses and streaks are counted
across runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "liballegro4.4, libjpgalleg4.4, libx11-6, libc6, libstdc++6, libgcc-s1")
# xmessage shows in a box why the game or its launcher could not start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "x11-utils")
include(CPack)
