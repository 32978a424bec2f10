# cmake --install lays out an installed tree, and cpack (DEB) packs the same tree:
#   bin/            kelmprog, lexmend, kelmctl, kelmsim
#   lib/<multiarch>/kelm/  libvexal.so (KELM_PRIVATE_LIBDIR; the programs' RUNPATH names it)
#   share/kelm/     LANGUAGE, BITMAP, HELP: the files the programs take from their start
#                   folder, used when the start folder has no LANGUAGE/
#   share/applications, share/icons/hicolor: the desktop menu entries of the two windows
# (packaging/ adds the manual pages, completions, documents and metadata, and makes the
# package).
include(GNUInstallDirs)

# What an installation holds, without the tests and benchmarks (the package preset builds
# only this before packing).
add_custom_target(kelm_programs DEPENDS kelmprog lexmend kelmctl kelmsim vexal kelm_run_language kelm_run_assets)

install(TARGETS kelmprog lexmend kelmctl kelmsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vexal LIBRARY DESTINATION ${KELM_PRIVATE_LIBDIR})
install(DIRECTORY ${KELM_RUN_DIR}/LANGUAGE ${KELM_RUN_DIR}/BITMAP ${KELM_RUN_DIR}/HELP
    DESTINATION ${CMAKE_INSTALL_DATADIR}/kelm)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/kelmprog.desktop ${CMAKE_SOURCE_DIR}/assets/desktop/lexmend.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/kelmprog.svg ${CMAKE_SOURCE_DIR}/assets/desktop/lexmend.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
