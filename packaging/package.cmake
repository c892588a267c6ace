# What an installed copy holds beside the game and its data, and the packages
# made of it: a Debian package for /usr and a .tar.gz of the same tree.
set(TUMBO_APP_ID org.example.tumbo)
set(TUMBO_RELEASE_DATE 2026-12-24)
set(TUMBO_MAINTAINER
    "The Tumbo developers <maintainers@users.noreply.c-seed-2052dd83.example>")
set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(out ${CMAKE_BINARY_DIR}/packaging)

install(FILES ${pkg}/${TUMBO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${pkg}/${TUMBO_APP_ID}.metainfo.xml.in ${out}/${TUMBO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${out}/${TUMBO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${pkg}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The font's licence goes into the copyright file whole, as Debian's format
# writes it: every line indented, blank lines as " .".
file(STRINGS ${CMAKE_SOURCE_DIR}/Textures/Fonts/OFL.txt ofl_lines)
set(TUMBO_OFL_TEXT "")
foreach(line IN LISTS ofl_lines)
  string(STRIP "${line}" stripped)
  if(stripped STREQUAL "")
    string(APPEND TUMBO_OFL_TEXT " .\n")
  else()
    string(APPEND TUMBO_OFL_TEXT " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" TUMBO_OFL_TEXT "${TUMBO_OFL_TEXT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TUMBO_MAINTAINER}")
configure_file(${pkg}/copyright.in ${out}/copyright @ONLY)
install(FILES ${out}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the manual page and the changelog compressed, and without a
# time stamp inside, so that a rebuild gives the same bytes.
configure_file(${pkg}/tumbo.6.in ${out}/tumbo.6 @ONLY)
configure_file(${pkg}/changelog ${out}/changelog COPYONLY)
add_custom_command(
  OUTPUT ${out}/tumbo.6.gz ${out}/changelog.gz
  COMMAND gzip -9nkf ${out}/tumbo.6 ${out}/changelog
  DEPENDS ${out}/tumbo.6 ${out}/changelog
  VERBATIM)
add_custom_target(tumbo_manual ALL DEPENDS ${out}/tumbo.6.gz ${out}/changelog.gz)
install(FILES ${out}/tumbo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME tumbo)
set(CPACK_PACKAGE_VENDOR "The Tumbo developers")
set(CPACK_PACKAGE_CONTACT "${TUMBO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platform game whose physics you rewrite in a block puzzle")
set(CPACK_PACKAGE_DESCRIPTION
    "Tumbo runs and jumps across levels of tiles; spikes and the void restart the
level, the door leads to the next one. TAB opens developer mode, a 9 x 6
block-pushing puzzle whose rows of code blocks are rules: push them into a
rule such as Jump Equal 2, switch back, and Tumbo's physics change.
It is played with the keyboard and mouse or with a gamepad.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Debian package installs under /usr; the archive holds bin/ and share/
# at its top, to be unpacked anywhere.
set(CPACK_PROJECT_CONFIG_FILE ${pkg}/cpack_generators.cmake)
include(CPack)
