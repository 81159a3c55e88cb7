# The program and its converter stand together in one program folder, which is
# where the program looks for the converter; bin/ only points at it.
set(TUNELIFT_PROGRAM_DIR lib/tunelift)
set(TUNELIFT_APP_ID org.tunelift.Tunelift)

install(TARGETS tunelift RUNTIME DESTINATION ${TUNELIFT_PROGRAM_DIR})
install(PROGRAMS ${TUNELIFT_TOOL} DESTINATION ${TUNELIFT_PROGRAM_DIR})

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../${TUNELIFT_PROGRAM_DIR}/tunelift ${CMAKE_BINARY_DIR}/launcher/tunelift SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/launcher/tunelift DESTINATION bin)

configure_file(resources/${TUNELIFT_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TUNELIFT_APP_ID}.metainfo.xml @ONLY)
install(FILES resources/${TUNELIFT_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TUNELIFT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES resources/icons/tunelift.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${TUNELIFT_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tunelift)
set(CPACK_PACKAGE_VENDOR "Tunelift")
set(CPACK_PACKAGE_CONTACT "Tunelift developers <dev@tunelift.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Extract the sound track of videos as MP3")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# ffmpeg: the shipped converter is Debian's, and needs the libraries it came with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libqt6svg6, libsdl2-mixer-2.0-0 (>= 2.6), ffmpeg")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
include(CPack)
