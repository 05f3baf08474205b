# `cmake --install build --prefix P`: the game, its resources, and what a Linux desktop needs to
# list it in its menus and software centre (the menu entry, the AppStream metainfo, the icons
# in the hicolor theme and the man page).
include(GNUInstallDirs)

set(ORVIK_APP_ID org.orvikkart.OrvikKart)
set(ORVIK_INSTALL_RESOURCE_DIR ${CMAKE_INSTALL_DATADIR}/orvik-kart)
# The game finds its installed resources from where it runs, so the tree works under any prefix.
file(RELATIVE_PATH ORVIK_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${ORVIK_INSTALL_RESOURCE_DIR})
target_compile_definitions(orvik-kart PRIVATE ORVIK_INSTALLED_RESOURCES="${ORVIK_INSTALLED_RESOURCES}")

install(TARGETS orvik-kart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${ORVIK_INSTALL_RESOURCE_DIR})
install(DIRECTORY ${ORVIK_BUILT_RESOURCE_DIR}/ DESTINATION ${ORVIK_INSTALL_RESOURCE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/${ORVIK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${ORVIK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are the game's emblem as the sprite painter draws it, at every size of the theme.
set(ORVIK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ORVIK_LARGEST_ICON ${ORVIK_ICON_DIR}/hicolor/512x512/apps/${ORVIK_APP_ID}.png)
add_custom_command(OUTPUT ${ORVIK_LARGEST_ICON}
  COMMAND orvik-sprite-painter --icons ${ORVIK_ICON_DIR} ${ORVIK_APP_ID}
  DEPENDS orvik-sprite-painter
  COMMENT "Painting the game's icons")
add_custom_target(orvik_icons ALL DEPENDS ${ORVIK_LARGEST_ICON})
install(DIRECTORY ${ORVIK_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The man page is --help and --version as help2man lays them out; games go in section 6. A
# build for another processor cannot run the game to ask it.
find_program(ORVIK_HELP2MAN help2man)
if(ORVIK_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(ORVIK_MAN_PAGE ${CMAKE_BINARY_DIR}/orvik-kart.6)
  add_custom_command(OUTPUT ${ORVIK_MAN_PAGE}
    COMMAND ${ORVIK_HELP2MAN} --no-info --section=6 "--name=a single-player 3D kart racing game"
      --output=${ORVIK_MAN_PAGE} $<TARGET_FILE:orvik-kart>
    DEPENDS orvik-kart
    COMMENT "Writing the man page from --help")
  add_custom_target(orvik_man_page ALL DEPENDS ${ORVIK_MAN_PAGE})
  install(FILES ${ORVIK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "No man page: help2man is not installed (tools/setup.sh installs it)")
endif()
