# The program and its converter stand together in one program folder, which is
# where the program looks for the converter; bin/ only points at it.
set(TUNELIFT_PROGRAM_DIR lib/tunelift)
set(TUNELIFT_APP_ID org.tunelift.Tunelift)

install(TARGETS tunelift RUNTIME DESTINATION ${TUNELIFT_PROGRAM_DIR})
# A stripped install (the package's: CPACK_STRIP_FILES) also drops the compiler's
# notes from the program, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TUNELIFT_PROGRAM_DIR}/tunelift\"
      RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR \"Could not strip the installed program\")
    endif()
  endif()")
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

# The manual page and the Debian changelog go out compressed with gzip -9n (no
# name, no time stamp), as Debian policy wants them. Both are made when CMake
# configures, and again whenever their source changes.
find_program(TUNELIFT_GZIP gzip REQUIRED)
function(tunelift_gzip Source Gzipped)
  if(Source IS_NEWER_THAN Gzipped)
    execute_process(COMMAND ${TUNELIFT_GZIP} -9n -c ${Source} OUTPUT_FILE ${Gzipped}
                    RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "gzip ${Source}: ${_rc}")
    endif()
  endif()
endfunction()
set(TUNELIFT_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(resources/tunelift.1.in ${TUNELIFT_DOC_DIR}/tunelift.1 @ONLY)
tunelift_gzip(${TUNELIFT_DOC_DIR}/tunelift.1 ${TUNELIFT_DOC_DIR}/tunelift.1.gz)
configure_file(resources/changelog ${TUNELIFT_DOC_DIR}/changelog COPYONLY)
tunelift_gzip(${TUNELIFT_DOC_DIR}/changelog ${TUNELIFT_DOC_DIR}/changelog.gz)

# The copyright file names the converter shipped, its licence and its source.
if(TUNELIFT_CONVERTER_BUILT)
  set(_converter_copyright resources/copyright-converter-built.in)
else()
  set(_converter_copyright resources/copyright-converter-debian.in)
endif()
file(READ ${_converter_copyright} _text)
string(CONFIGURE "${_text}" TUNELIFT_CONVERTER_COPYRIGHT @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_converter_copyright})
configure_file(resources/copyright.in ${TUNELIFT_DOC_DIR}/copyright @ONLY)

install(FILES ${TUNELIFT_DOC_DIR}/tunelift.1.gz DESTINATION share/man/man1)
install(FILES ${TUNELIFT_DOC_DIR}/copyright ${TUNELIFT_DOC_DIR}/changelog.gz
        DESTINATION share/doc/tunelift)
if(TUNELIFT_CONVERTER_BUILT)
  # lintian calls ffmpeg's libraries inside the converter embedded copies;
  # the converter is built from their source on purpose (see the file).
  install(FILES resources/tunelift.lintian-overrides
          DESTINATION share/lintian/overrides RENAME tunelift)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tunelift)
set(CPACK_PACKAGE_VENDOR "Tunelift")
set(CPACK_PACKAGE_CONTACT "Tunelift developers <dev@tunelift.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TUNELIFT_WEB_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Extract the sound track of videos as MP3")
# The extended description: CPack indents each line, and an empty line becomes
# the " ." that separates paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [=[
Tunelift is a small desktop program that pulls the sound track out of
video files (MP4, AVI, MPEG, MOV, DivX, VOB and FLV) and saves it as MP3.

Gather videos in a list, with its Add MP4 button, by dropping them from a
file manager, or with the file manager's Open With menu; choose an output
folder, and the whole list is converted in one batch, several files at
once, with a progress bar that follows the real encoding. An existing MP3
is never overwritten, and a converted file can be played in the same
window.

]=])
if(TUNELIFT_CONVERTER_BUILT)
  string(APPEND CPACK_PACKAGE_DESCRIPTION [=[
The conversion is done by ffmpeg with the LAME MP3 encoder, built from
Debian's source package with only what Tunelift needs and shipped with
the program.]=])
else()
  string(APPEND CPACK_PACKAGE_DESCRIPTION [=[
The conversion is done by a copy of Debian's ffmpeg program with the LAME
MP3 encoder, shipped with the program.]=])
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# Binaries go into the package stripped of symbols and debugging data.
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the libraries of every dynamically linked ELF file in the
# package: the program (Qt 6, SDL2_mixer) and its converter, trackmill.dll, which
# needs only libc, zlib and LAME (or, where Debian's ffmpeg was copied instead,
# libavcodec59 and the rest of its libraries). CPack finds ELF files with
# file(1), whatever their name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the SVG image and icon plugins Qt loads at run
# time for the window's images, and a font with Japanese and Chinese letters
# for the window in those languages (WenQuanYi Micro Hei is small; a system
# with Noto CJK has them already). TagLib, which writes the MP3's tag again,
# is named as well: the linker keeps a library (--as-needed) only once the
# program calls into it, and dpkg-shlibdeps sees only what the linker kept.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libtag1v5, fonts-wqy-microhei | fonts-noto-cjk")
# Qt's own words (file dialogs, message box buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-translations-l10n")
include(CPack)
