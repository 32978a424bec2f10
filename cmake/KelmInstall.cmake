# cmake --install lays out an installed tree, and cpack (DEB) packs the same tree:
#   bin/            kelmprog, lexmend, kelmctl, kelmsim
#   lib/kelm/       libvexal.so (the programs' RUNPATH names $ORIGIN/../lib/kelm)
#   share/kelm/     LANGUAGE, BITMAP, HELP: the files the programs take from their start
#                   folder, used when the start folder has no LANGUAGE/
#   share/applications, share/icons/hicolor: the desktop menu entries of the two windows
include(GNUInstallDirs)

# What an installation holds, without the tests and benchmarks (the package preset builds
# only this before packing).
add_custom_target(kelm_programs DEPENDS kelmprog lexmend kelmctl kelmsim vexal kelm_run_language kelm_run_assets)

install(TARGETS kelmprog lexmend kelmctl kelmsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vexal LIBRARY DESTINATION lib/kelm)
install(DIRECTORY ${KELM_RUN_DIR}/LANGUAGE ${KELM_RUN_DIR}/BITMAP ${KELM_RUN_DIR}/HELP
    DESTINATION ${CMAKE_INSTALL_DATADIR}/kelm)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/kelmprog.desktop ${CMAKE_SOURCE_DIR}/assets/desktop/lexmend.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/kelmprog.svg ${CMAKE_SOURCE_DIR}/assets/desktop/lexmend.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelm)
set(CPACK_PACKAGE_VENDOR "Kelm")
set(CPACK_PACKAGE_CONTACT "Kelm maintainers <maintainers@kelm-security.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Installer's workstation for Kelm GSM alarm communicators")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelmprog programs VR7214 GSM communicators over a serial cable and keeps the customer archive; \
Lexmend edits the language files of the programs; kelmctl is the same core for scripts; \
kelmsim simulates a communicator on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Shared libraries are found by dpkg-shlibdeps; Qt loads its platform plugins and the
# fonts at run time, which no library dependency names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils")
include(CPack)
