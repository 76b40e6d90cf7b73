# What the Debian package installs, and how CPack builds it:
#
#   cmake --build build --target package      (or scripts/package)
#
# The version is the project's; the release date goes into the AppStream
# release entry and the package's changelog, so it moves with the version.
set(QUELT_RELEASE_DATE "2026-12-13")
set(QUELT_PACKAGE_CONTACT "Quelt <support@quelt.example>"
    CACHE STRING "Maintainer of the Debian package, as 'Name <address>'")
set(quelt_app_id com.quelt.Configurator)
set(quelt_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(quelt_staging ${CMAKE_BINARY_DIR}/packaging)

include(GNUInstallDirs)
install(TARGETS quelt-configurator quelt-cli quelt-devsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${quelt_packaging}/${quelt_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${quelt_packaging}/${quelt_app_id}.metainfo.xml.in
               ${quelt_staging}/${quelt_app_id}.metainfo.xml @ONLY)
install(FILES ${quelt_staging}/${quelt_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# udev reads rules from /usr/lib/udev/rules.d on merged and split /usr alike.
install(FILES ${quelt_packaging}/70-quelt.rules DESTINATION lib/udev/rules.d)

# The application icon: its SVG, and PNGs rendered from it for the sizes
# desktops look up first.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(quelt_icon_svg ${quelt_packaging}/quelt-configurator.svg)
set(quelt_icon_pngs)
foreach(size 16 24 32 48 64 128 256)
  set(png ${quelt_staging}/icons/${size}x${size}/${quelt_app_id}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quelt_staging}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${quelt_icon_svg}
    DEPENDS ${quelt_icon_svg}
    COMMENT "Rendering the ${size}x${size} application icon")
  list(APPEND quelt_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(quelt_icons ALL DEPENDS ${quelt_icon_pngs})
install(FILES ${quelt_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${quelt_app_id}.svg)

# Manual pages, compressed as Debian wants them, and quelt-cli's bash completion.
set(quelt_manuals)
foreach(program quelt-configurator quelt-cli quelt-devsim)
  set(manual ${quelt_staging}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${quelt_staging}/man
    COMMAND gzip -9n -c ${quelt_packaging}/man/${program}.1 > ${manual}
    DEPENDS ${quelt_packaging}/man/${program}.1
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND quelt_manuals ${manual})
endforeach()
add_custom_target(quelt_manuals ALL DEPENDS ${quelt_manuals})
install(FILES ${quelt_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${quelt_packaging}/completion/quelt-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Debian wants a copyright file and, for a native package, a compressed changelog.
set(quelt_doc ${CMAKE_INSTALL_DATADIR}/doc/quelt-configurator)
configure_file(${quelt_packaging}/copyright ${quelt_staging}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${QUELT_RELEASE_DATE}"
                OUTPUT_VARIABLE quelt_release_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${quelt_packaging}/changelog.in ${quelt_staging}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${quelt_staging}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${quelt_staging}/copyright ${quelt_staging}/changelog.gz DESTINATION ${quelt_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelt-configurator)
set(CPACK_PACKAGE_VENDOR Quelt)
set(CPACK_PACKAGE_CONTACT ${QUELT_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The key ledger opens its database through Qt SQL driver plugins, and the Russian
# window takes Qt's own texts from Qt's catalogue: neither is linked, so no
# dependency computation finds them.
if(QUELT_QT_MAJOR STREQUAL "6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "libqt6sql6-psql, libqt6sql6-sqlite, qt6-translations-l10n")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "libqt5sql5-psql, libqt5sql5-sqlite, qttranslations5-l10n")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator for Quelt LoRaWAN end devices")
# CPack indents these lines and marks the empty one for the control file.
set(CPACK_PACKAGE_DESCRIPTION "Finds a Quelt LoRaWAN end device on its USB serial port, reads and writes its
settings, shows its state, sends service commands, keys and frequency plans,
and on the production line tests devices, programs keys and prints labels.

Also contains quelt-cli, the same link on the command line, and quelt-devsim,
a simulated device on a pseudo-terminal. A udev rule lets the logged-in user
open the device's port and keeps ModemManager away from it.")
include(CPack)
